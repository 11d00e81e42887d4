// The buy-zavo button in both forms and the backup-key copy button. Buy-zavo: the overlay
// goes up, the host's action runs, the screen fades to white, the wallet page is asked
// for by name with a buy-zavo parameter, and the overlay closes once, also when the
// button dies mid-fade (then no page change). Get-coin: only an https guide reaches the
// browser, and the server's switch hides the button when it is enabled. Backup key: the
// key's text goes to the clipboard and the banner confirms it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/domain/version/VersionInfo.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/parts/wallet/UIBackupKey.h"
#include "game/ui/parts/wallet/UIBuyZavo.h"
#include "game/ui/parts/wallet/UIWalletV2TopPageParameter.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/device/Clipboard.h"
#include "platform/ui/text/RichText.h"
#include "platform/ui/text/Text.h"
#include "tests/game/pages/wallet/WalletPageTestSupport.h"

namespace nerolu::test {
namespace {

class WalletButtonsTest : public WalletPageFixture {
 protected:
  void SetUp() override {
    WalletPageFixture::SetUp();
    UIBuyZavo::ChangePageHook = [this](const UIBuyZavo::WalletPageChange& change) { pageChanges.push_back(change); };
  }
  void TearDown() override {
    UIBuyZavo::ChangePageHook = nullptr;
    versionFacade.reset();
    WalletPageFixture::TearDown();
  }

  std::shared_ptr<UIBuyZavo> MakeBuyZavo(bool isBuyEth, const std::string& guide = "") {
    // Built inactive, so that the control wakes with its fields set, as a template's copy does.
    auto object = plat::GameObject::CreateUI("BuyZavo");
    object->SetActive(false);
    objects.push_back(object);
    auto button = object->AddComponent<plat::Button>();
    auto control = object->AddComponent<UIBuyZavo>();
    control->isBuyEth = isBuyEth;
    control->guidePageUrl = guide;
    control->button.Set(button);
    object->SetActive(true);
    return control;
  }
  /// The server's feature list, as the version service reads it from the local game server.
  void SetFeatures(std::vector<std::string> features) {
    if (!peers) StartPeers();
    peers->server.SetVersions({"1", "1", "{}", std::move(features)});
    if (!versionFacade) versionFacade = std::make_unique<VersionInfoUtil>(versions);
    auto read = versions->GetVersionInfoAsync(false, true);
    ASSERT_TRUE(RunUntil([&] { return read.IsCompleted(); }));
    (void)read.Result();
  }
  void CoverWith(const plat::Color& colour) {
    kiv::KivUI::ColorFadeInForce(colour);
    const auto fade = fades->Get(kiv::KivUI::ColorFadeNameHash);
    ASSERT_TRUE(fade);
    fade->gameObject().transform().Find("Cover")->gameObject().GetComponent<plat::Image>()->set_color(colour);
  }

  std::vector<UIBuyZavo::WalletPageChange> pageChanges;
  std::vector<std::shared_ptr<plat::GameObject>> objects;
  std::shared_ptr<VersionInfoService> versions = std::make_shared<VersionInfoService>();
  std::unique_ptr<VersionInfoUtil> versionFacade;
};

TEST_F(WalletButtonsTest, BuyZavoRunsTheHostsActionThenFadesToWhiteAndAsksForTheWalletPageOnce) {
  CoverWith(plat::Color(0, 0, 0, 0));
  auto control = MakeBuyZavo(false);
  const int before = LoadingCount();
  struct AtAction {
    int loading;
    float fadeRed;
    std::size_t changes;
  };
  std::vector<AtAction> atAction;
  control->OnClickBuyZavoButtonAction = [&] { atAction.push_back({LoadingCount(), FadeColour().r, pageChanges.size()}); };
  ASSERT_TRUE(control->button.Get(*control)->Press());
  ASSERT_EQ(atAction.size(), 1u);
  EXPECT_EQ(atAction[0].loading, before + 1) << "input is blocked before the host's action";
  EXPECT_EQ(atAction[0].fadeRed, 0.0f) << "the action runs before the fade";
  EXPECT_EQ(atAction[0].changes, 0u);
  EXPECT_TRUE(RunUntil([&] { return control->RunningSequences() == 0; }));
  const plat::Color colour = FadeColour();
  EXPECT_EQ(colour.r, 1.0f) << "a white fade";
  EXPECT_EQ(colour.g, 1.0f);
  EXPECT_EQ(colour.b, 1.0f);
  ASSERT_EQ(pageChanges.size(), 1u);
  const auto& change = pageChanges[0];
  EXPECT_EQ(change.pageName, "WalletV2Top");
  EXPECT_EQ(change.fadeName, "Color");
  EXPECT_TRUE(change.isCancelSamePage);
  EXPECT_FALSE(change.isNotPushPageHistory);
  EXPECT_FALSE(change.isEnableFade);
  ASSERT_TRUE(change.parameter);
  EXPECT_TRUE(change.parameter->FromBuyZavo);
  EXPECT_EQ(change.parameter->NftViewModel, nullptr);
  EXPECT_EQ(LoadingCount(), before);
}

TEST_F(WalletButtonsTest, ABuyZavoButtonDestroyedMidFadeChangesNoPageAndLeavesNoInputBlocked) {
  auto control = MakeBuyZavo(false);
  const int before = LoadingCount();
  control->OnClickBuyZavoButton();
  Frames(2);
  ASSERT_EQ(LoadingCount(), before + 1) << "the fade still runs";
  plat::Object::Destroy(objects.back());
  Frames(40);
  EXPECT_TRUE(pageChanges.empty());
  EXPECT_EQ(LoadingCount(), before);
}

TEST_F(WalletButtonsTest, TheGetCoinFormOpensOnlyAnHttpsGuideAndRunsNoAction) {
  struct Case {
    const char* guide;
    bool opened;
  } cases[] = {
      {"https://guide.example.com/get-eth", true},
      {"HTTPS://guide.example.com/get-eth", true},
      {"http://guide.example.com/get-eth", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.guide);
    auto control = MakeBuyZavo(true, c.guide);
    int actions = 0;
    control->OnClickBuyZavoButtonAction = [&] { ++actions; };
    const auto before = plat::Application::OpenedUrls().size();
    ASSERT_TRUE(control->button.Get(*control)->Press());
    Frames(2);
    const auto urls = plat::Application::OpenedUrls();
    ASSERT_EQ(urls.size(), before + (c.opened ? 1 : 0));
    if (c.opened) EXPECT_EQ(urls.back(), c.guide);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(pageChanges.empty());
  }
}

TEST_F(WalletButtonsTest, TheServersSwitchHidesTheGetCoinFormWhenEnabledAndNeverTheBuyZavoForm) {
  // Before the feature list is read nothing is hidden.
  auto getCoin = MakeBuyZavo(true, "https://guide.example.com/get-eth");
  auto buyZavo = MakeBuyZavo(false);
  EXPECT_TRUE(getCoin->gameObject().activeSelf());
  SetFeatures({"wallet"});
  for (const auto& control : {getCoin, buyZavo}) {
    control->gameObject().SetActive(false);
    control->gameObject().SetActive(true);
  }
  EXPECT_TRUE(getCoin->gameObject().activeSelf());
  SetFeatures({"disable_get_eth_button"});
  for (const auto& control : {getCoin, buyZavo}) {
    control->gameObject().SetActive(false);
    control->gameObject().SetActive(true);
  }
  EXPECT_FALSE(getCoin->gameObject().activeSelf());
  EXPECT_TRUE(buyZavo->gameObject().activeSelf());
}

TEST_F(WalletButtonsTest, TheBackupKeyCopiesItsTextEvenEmptyAndConfirmsIt) {
  // Built inactive, so that the control wakes with its links set, as a template's copy does.
  auto object = plat::GameObject::CreateUI("BackupKey");
  object->SetActive(false);
  objects.push_back(object);
  auto keyObject = plat::GameObject::CreateUI("Key", object.get());
  auto label = keyObject->AddComponent<plat::RichText>();
  auto key = keyObject->AddComponent<UIText>();
  key->text.Set(label);
  auto buttonObject = plat::GameObject::CreateUI("Copy", object.get());
  auto button = buttonObject->AddComponent<plat::Button>();
  auto control = object->AddComponent<UIBackupKey>();
  control->backupKey.Set(key);
  control->button.Set(button);
  object->SetActive(true);

  for (const std::string& text : {std::string("KEY-1234-abcd"), std::string()}) {
    SCOPED_TRACE(text);
    plat::Clipboard::set_text("something else");
    key->SetText(text);
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(plat::Clipboard::text(), text);
    EXPECT_TRUE(RunUntil([&] { return ShownNotification() == "Copied the code"; }));
  }
}

TEST_F(WalletButtonsTest, TheHeadersWalletButtonPressedBlocksInputForItsFadeAndReleasesIt) {
  // Built inactive, so that the header wakes with its links set, as its template's copy does.
  auto object = plat::GameObject::CreateUI("UIPageHeader");
  object->SetActive(false);
  objects.push_back(object);
  auto walletButton = plat::GameObject::CreateUI("walletBtn", object.get())->AddComponent<plat::Button>();
  auto header = object->AddComponent<UIPageHeader>();
  header->walletBtn.SetPath("walletBtn");
  object->SetActive(true);
  CoverWith(plat::Color(0, 0, 0, 0));
  const int before = LoadingCount();
  ASSERT_TRUE(walletButton->Press());
  EXPECT_EQ(LoadingCount(), before + 1) << "the press reaches the header's wallet handler";
  Frames(40);
  EXPECT_EQ(LoadingCount(), before);
  EXPECT_EQ(FadeColour().r, 1.0f) << "a white fade";
}

}  // namespace
}  // namespace nerolu::test
