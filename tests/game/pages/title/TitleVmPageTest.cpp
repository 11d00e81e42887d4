// The title's main view model around the sign-in: the page load (the version step in the
// background, the login steps bound, the texts, "Login"), the build label and the review
// mode by the server's version record, the asset catalogue and the bytes still to load
// (and the confirmation's size text around its 0.1 MB floor), the support id, and the
// offline twin, which reaches the sign-in and home without a server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/protocol/master/GameMasterData.h"
#include "game/ui/dialog/document/UIPrivacyPolicyDialogViewModel.h"
#include "game/ui/dialog/document/UITermsOfUseDialogViewModel.h"
#include "game/ui/dialog/system/UIDownloadStartConfirmationDialogViewModel.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "tests/game/pages/title/TitleVmTestSupport.h"

namespace nerolu::test {
namespace {

/// The nine login steps the title binds, by slot.
std::vector<std::string> TitleVmUnboundSlots(const UILoginDialogViewModel& m) {
  std::vector<std::string> unbound;
  const auto check = [&](bool bound, const char* name) {
    if (!bound) unbound.emplace_back(name);
  };
  check(static_cast<bool>(m.RequestSignInUpEmailAsyncFunc), "RequestSignInUpEmailAsyncFunc");
  check(static_cast<bool>(m.SignInUpAsyncFunc), "SignInUpAsyncFunc");
  check(static_cast<bool>(m.StartAsGuestAsyncFunc), "StartAsGuestAsyncFunc");
  check(static_cast<bool>(m.SignInUpWithPasskeyAsyncFunc), "SignInUpWithPasskeyAsyncFunc");
  check(static_cast<bool>(m.SignInUpWidthOpthAsyncFunc), "SignInUpWidthOpthAsyncFunc");
  check(static_cast<bool>(m.GetMeAsyncFunc), "GetMeAsyncFunc");
  check(static_cast<bool>(m.GetAvatarsAsyncFunc), "GetAvatarsAsyncFunc");
  check(static_cast<bool>(m.SetUserNameAsyncFunc), "SetUserNameAsyncFunc");
  check(static_cast<bool>(m.InitializeAsyncFunc), "InitializeAsyncFunc");
  return unbound;
}

using TitleVmPageTest = TitleVmFixture;

TEST_F(TitleVmPageTest, ThePageLoadBindsTheLoginAndEndsTheVersionStepAFrameAfterItsReply) {
  auto master = std::make_shared<GameMasterData>();
  master->TermsOfUseContent = "terms text";
  master->PrivacyPolicyContent = "privacy text";
  peers->models->Set(master);
  MakeViewModel();
  login->DisplayMode = UILoginDialogDisplayMode::OptAuth;
  login->ErrorMessage = "old";
  login->InvitationCodeErrorMessage = "old";
  int resets = 0;
  vm->ResetDynamicDisplayValueAction = [&resets] { ++resets; };
  const std::size_t from = LogSize();

  RunAwait(vm->LoadAsync("AppBoot", {}, {}));
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(vm->IsLoadVersionAndDisplayCompleted);  // the version step runs on its own
  EXPECT_EQ(login->DisplayMode, UILoginDialogDisplayMode::SignInUp);
  EXPECT_EQ(TitleVmUnboundSlots(*login), std::vector<std::string>{});
  EXPECT_EQ(login->ErrorMessage, std::nullopt);
  EXPECT_EQ(login->InvitationCodeErrorMessage, std::nullopt);
  EXPECT_EQ(Model<UITermsOfUseDialogViewModel>()->Content, "terms text");
  EXPECT_EQ(Model<UIPrivacyPolicyDialogViewModel>()->Content, "privacy text");
  EXPECT_EQ(recorder->events, std::vector<std::string>{"Login"});

  RunUntil([&] { return vm->AssetsVersion.has_value(); });
  EXPECT_FALSE(vm->IsLoadVersionAndDisplayCompleted);
  EXPECT_EQ(vm->AssetsVersion, kAssetVersion);
  EXPECT_EQ(vm->Version, "42-apk");
  Frames(2);
  EXPECT_TRUE(vm->IsLoadVersionAndDisplayCompleted);
  ASSERT_EQ(CallsSince(from), std::vector<std::string>{"versions+lands+usdRates"});
}

// The build label and the review mode by the version record and the build.
TEST_F(TitleVmPageTest, TheBuildLabelAndReviewModeFollowTheVersionRecord) {
  const struct {
    const char* name;
    const char* bundleNo;
    bool refuseVersions;
    const char* serverAndroid;
    const char* version;
    bool reviewMode;
  } cases[] = {
      {"record", "42", false, "106", "42-apk", false},
      {"record, server behind the build", "42", false, "105", "42-apk", true},
      {"no record", "42", true, "106", "42-android", false},
      {"no build number", "", false, "107", "-apk", false},
      {"no build number, no record", "", true, "106", "-android", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetBuild("106", c.bundleNo);
    SetAssetTable(kAssetVersion, c.serverAndroid);
    versions->ClearCache();
    versions->Domain()->SetVersionInfo(nullptr);  // a refused load keeps what was held: nothing
    LocalUserDataUtil::SetEnvironmentVersion("");
    if (c.refuseVersions) peers->server.FailNextWithStatus(500);
    LoadPage();
    EXPECT_EQ(vm->Version, c.version);
    EXPECT_EQ(EnvUtil::IsReviewMode(), c.reviewMode);
    EXPECT_EQ(vm->AssetsVersion.has_value(), !c.refuseVersions);
    if (c.refuseVersions) EXPECT_EQ(vm->LandomSelectLandImagePath, std::nullopt);
  }
}

// A server that has no app-to-asset table yet answers "0.0.0.0": the app's own version
// followed by ".0" is the catalogue to load (what the development content server holds).
TEST_F(TitleVmPageTest, AServerWithoutAnAssetTableGivesTheAppVersionsOwnCatalogue) {
  peers->server.SetVersions(kiv::test::PeerVersions{});
  LoadPage();
  EXPECT_EQ(vm->AssetsVersion, std::string(kAppVersion) + ".0");
  EXPECT_EQ(vm->Version, "42-apk");
}

// The bytes still to load from the catalogue of the server's asset version (asked again,
// forced, when the page load had none), and the confirmation's text of them.
TEST_F(TitleVmPageTest, MeasuresTheCatalogueStillToLoadAndItsSizeTextKeepsTheFloor) {
  const struct {
    std::vector<std::size_t> sizes;
    float bytes;
    const char* text;
  } cases[] = {
      {{1}, 1, "0.10MB"},
      {{104857}, 104857, "0.10MB"},  // just under a tenth of a mebibyte
      {{52428, 52430}, 104858, "0.10MB"},
      {{110101}, 110101, "0.11MB"},
      {{1048576}, 1048576, "1.00MB"},
      {{52428800}, 52428800, "50.00MB"},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string assetVersion = "1.0.0." + std::to_string(10 + round++);
    SetAssetTable(assetVersion);
    ServeCatalogue(assetVersion, c.sizes);
    versions->ClearCache();
    MakeViewModel();
    ASSERT_FALSE(vm->AssetsVersion);  // no page load: the catalogue step asks the version itself
    const std::size_t from = LogSize();
    RunAwait(vm->LoadAssetsVersionAsync({}));
    EXPECT_EQ(vm->AssetsVersion, assetVersion);
    EXPECT_EQ(kiv::AddressableController::GetCurrentCatalogVersion(), assetVersion);
    EXPECT_EQ(CallsSince(from), std::vector<std::string>{"versions+lands+usdRates"});
    RunAwait(vm->GetAllDownLodAssetsSizeAsync({}));
    EXPECT_FLOAT_EQ(vm->DownloadAssetsSize, c.bytes);
    EXPECT_EQ(UIDownloadStartConfirmationDialogViewModel::FormatDataSize(static_cast<std::uint64_t>(vm->DownloadAssetsSize)),
              c.text);
  }

  // A catalogue with nothing to load: 0, and the page load's version is used as it is.
  SetAssetTable("1.0.0.99");
  ServeCatalogue("1.0.0.99", {});
  versions->ClearCache();
  LoadPage();
  const std::size_t from = LogSize();
  RunAwait(vm->LoadAssetsVersionAsync({}));
  RunAwait(vm->GetAllDownLodAssetsSizeAsync({}));
  EXPECT_EQ(vm->DownloadAssetsSize, 0.0F);
  EXPECT_TRUE(CallsSince(from).empty());
}

TEST_F(TitleVmPageTest, TheSupportIdComesFromThePlayerAndAFailedQueryKeepsIt) {
  RunAwait(LocalUserDataUtil::SaveSignInUpAsync(std::to_string(peers->player.userId), peers->player.accessToken, {}));
  LoadPage();
  EXPECT_EQ(vm->SupportId, "");
  RunAwait(vm->OnGetMeApiForSupportIdAsync({}));
  EXPECT_EQ(vm->SupportId, "S" + std::to_string(peers->player.userId));
  // With fatal errors off a failed query ends at once: no error report, the id kept.
  peers->server.FailNextWithStatus(500);
  const std::size_t errors = errorCodes.size();
  RunAwait(vm->OnGetMeApiForSupportIdAsync({}));
  EXPECT_EQ(vm->SupportId, "S" + std::to_string(peers->player.userId));
  EXPECT_EQ(errorCodes.size(), errors);
}

TEST_F(TitleVmPageTest, OfflineTheTitleAnswersEveryStepWithoutAServer) {
  kiv::Kiv::SetOnline(false);
  MakeViewModel();
  ASSERT_TRUE(std::dynamic_pointer_cast<UIOfflineTitleViewModel>(vm));
  const std::size_t from = LogSize();
  login->DisplayMode = UILoginDialogDisplayMode::InputUserName;

  // The page load ends the version wait and binds every login step, each answering at once.
  auto load = vm->LoadAsync("AppBoot", {}, {});
  ASSERT_TRUE(load.IsCompleted());
  load.Result();
  EXPECT_TRUE(vm->IsLoadVersionAndDisplayCompleted);
  EXPECT_EQ(vm->Version, "9.9.9");
  EXPECT_EQ(login->DisplayMode, UILoginDialogDisplayMode::SignInUp);
  ASSERT_EQ(TitleVmUnboundSlots(*login), std::vector<std::string>{});
  for (auto* slot : {&login->RequestSignInUpEmailAsyncFunc, &login->SignInUpAsyncFunc, &login->SignInUpWidthOpthAsyncFunc,
                     &login->GetMeAsyncFunc, &login->GetAvatarsAsyncFunc, &login->SetUserNameAsyncFunc,
                     &login->InitializeAsyncFunc}) {
    login->ErrorMessage = "left over";
    auto step = (*slot)({});
    ASSERT_TRUE(step.IsCompleted());
    step.Result();
  }
  EXPECT_FALSE(login->HasErrorMessage());
  EXPECT_FALSE(login->IsRequireGoogleAuth || login->IsRequirePasskey || login->IsMailAuth);
  auto guest = login->StartAsGuestAsyncFunc({});
  ASSERT_TRUE(guest.IsCompleted());
  EXPECT_TRUE(guest.Result());
  EXPECT_TRUE(login->IsInitialized);
  ASSERT_TRUE(login->ProfileIconButtonViewModel);
  EXPECT_EQ(login->ProfileIconButtonViewModel->AvatarId, 0);
  EXPECT_EQ(login->ProfileIconButtonViewModel->UrlImageViewModel->ImageUrl, UIOfflineTitleViewModel::OfflineAvatarImagePath);

  const auto select = Model<UIAvatarSelectDialogViewModel>();
  const auto& icons = select->ProfileIconButtonGroupViewModel->ProfileIconButtonViewModelList;
  EXPECT_EQ(icons.size(), 15u);
  for (const auto& icon : icons) EXPECT_EQ(icon->AvatarId, 0);
  EXPECT_EQ(select->SelectedAvatarId, 1);

  RunAwait(vm->OnGetMeApiForSupportIdAsync({}));
  EXPECT_EQ(vm->SupportId, "99999999");
  RunAwait(vm->LoadAssetsVersionAsync({}));
  vm->DownloadAssetsSize = 5;
  RunAwait(vm->GetAllDownLodAssetsSizeAsync({}));
  EXPECT_EQ(vm->DownloadAssetsSize, 0.0F);
  EXPECT_FALSE(RunAwait(vm->CheckPlayInGame({})));
  Frames(2);
  EXPECT_TRUE(CallsSince(from).empty());
  EXPECT_TRUE(recorder->events.empty());
}

}  // namespace
}  // namespace nerolu::test
