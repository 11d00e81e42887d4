/*
 * Builds a craft page in dependency order for a test to drive and then inspect. SetUp starts the
 * framework, then analytics, then the recipe service, and MakeViewModel finally registers these
 * objects in a container and creates the page view model from it. The fixture keeps shared
 * pointers to the instances it registers, so a test can act on a dialog or service and see the
 * page react, or the reverse. Outcomes are read back through the analytics recorder, the peer
 * server's state and the save files. TearDown releases things from the view model outward.
 */
#pragma once
// The craft page's view model as the page's scope builds it, against the local game server
// with a recipe book: the domain services it uses (recipes with the item service in their
// scope), the shared filter dialog, craft dialog, reveal, header, footer and list-frame view
// models in a container, the save layer on a temporary folder under a known key, and an
// analytics recorder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/IAnalyticsAdapter.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/pages/craft/UICraftMainViewModel.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/cutscene/UIAvatarCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UICapsuleCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIItemCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UITokenCraftCutSceneViewModel.h"
#include "game/ui/dialog/craft/UIAvatarCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UICapsuleCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UIItemCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UITokenCraftDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/game/protocol/save/SaveTestSupport.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/RecipeBook.h"
#include "tests/support/FrameworkScope.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {

// Used both by the fixture's key member and by SavedRecord. The two must agree, or the records
// could not be decrypted for checking.
inline constexpr const char* kCraftSaveKey = "CraftPageTestKey0123456789abcdeZ";

// One recorded count event. It holds copies, so it stays valid after the sending call returns.
struct CraftVmEvent {
  std::string name;
  kiv::AnalyticsEventParameters parameters;
};

// Keeps count events in the order sent and drops both one-shot kinds, so a test cannot find a
// one-shot event in the list.
class CraftVmAnalyticsRecorder final : public kiv::IAnalyticsAdapter {
 public:
  void SendEventCount(const std::string& eventName, const kiv::AnalyticsEventParameters* parameters) override {
    // The parameters pointer may be null, and such an event is stored with an empty parameter set.
    // A test therefore cannot tell "no parameters" from "empty parameters".
    events.push_back({eventName, parameters ? *parameters : kiv::AnalyticsEventParameters{}});
  }
  void SendEventOneShot(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  void SendEventOneShotOneDay(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  std::vector<CraftVmEvent> events;
};

// GoogleTest creates a new fixture object for each test, so the members below start fresh, while
// the online flag and data path are process-wide settings that SetUp has to change.
class CraftVmFixture : public DomainPeerFixture {
 public:
  using PeerRecipe = kiv::test::gameserver::PeerRecipe;
  using PeerModel = kiv::test::gameserver::ModelState;

  void SetUp() override {
    DomainPeerFixture::SetUp();
    // Remembered before it is overwritten so that TearDown can put the process-wide flag back for
    // later tests.
    wasOnline = kiv::Kiv::IsOnline();
    kiv::Kiv::SetOnline(true);
    // Set before the framework scope starts, so whatever reads the path from then on gets the
    // temporary folder.
    plat::Application::set_persistentDataPath(folder.path().string());
    scope.Start(engine);
    analyticsObject = plat::GameObject::Create("AnalyticsController");
    analytics = analyticsObject->AddComponent<kiv::AnalyticsController>();
    // The recorder is shared with the controller, which lets the test read its events directly
    // through the fixture.
    analytics->Adapters.push_back(recorder);
    analyticsFacade = std::make_unique<kiv::KivAnalytics>(analytics);
    // The recipe service takes the item service from the scope it is started with.
    plat::di::ContainerBuilder scopeBuilder;
    // This is the same item service instance that MakeViewModel registers for the page, so recipes
    // and page work from one set of item data.
    scopeBuilder.RegisterInstance<ItemInfoService>(items);
    recipeScope = scopeBuilder.Build();
    recipes = std::make_shared<RecipeInfoService>(recipeScope.get());
    // Recipes are initialized once here. MakeViewModel does not repeat it, so a rebuilt page gets
    // the service in whatever state it has reached.
    Run(recipes->InitializeServiceAsync({}));
    MakeViewModel();
  }
  void TearDown() override {
    // The view model was created from the root container, so the fixture lets go of it before
    // disposing that container.
    viewModel.reset();
    // GoogleTest runs TearDown even when SetUp stops on a fatal failure, so the containers may
    // still be null here.
    if (root) root->Dispose();
    if (recipeScope) recipeScope->Dispose();
    analyticsFacade.reset();
    kiv::Kiv::SetOnline(wasOnline);
    DomainPeerFixture::TearDown();
  }

  /// A new page's view model (and list frame) over the same services and shared view models.
  void MakeViewModel() {
    // A no-op on the first call from SetUp. On later calls the old page is dropped and its
    // container disposed before the new one is built.
    viewModel.reset();
    if (root) root->Dispose();
    // Only the list frame is replaced. Dialogs, reveals, header and footer keep their state across
    // calls, and a frame pointer a test saved earlier belongs to the old page.
    frame = std::make_shared<UICommonListFrameViewModel>();
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    builder.RegisterInstance<ItemInfoService>(items);
    builder.RegisterInstance<TicketInfoService>(tickets);
    builder.RegisterInstance<RecipeInfoService>(recipes);
    builder.RegisterInstance<UIPageFooterViewModel>(footer);
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance<UICommonListFrameViewModel>(frame);
    builder.RegisterInstance<UISortFilterTokenCraftListDialogViewModel>(tokenChoices);
    builder.RegisterInstance<UISortFilterItemCraftListDialogViewModel>(itemChoices);
    builder.RegisterInstance<UISortFilterAvatarCraftListDialogViewModel>(avatarChoices);
    builder.RegisterInstance<UITokenCraftDialogViewModel>(tokenDialog);
    builder.RegisterInstance<UIItemCraftDialogViewModel>(itemDialog);
    builder.RegisterInstance<UICapsuleCraftDialogViewModel>(capsuleDialog);
    builder.RegisterInstance<UIAvatarCraftDialogViewModel>(avatarDialog);
    builder.RegisterInstance<UITokenCraftCutSceneViewModel>(tokenReveal);
    builder.RegisterInstance<UIItemCraftCutSceneViewModel>(itemReveal);
    builder.RegisterInstance<UICapsuleCraftCutSceneViewModel>(capsuleReveal);
    builder.RegisterInstance<UIAvatarCraftCutSceneViewModel>(avatarReveal);
    root = builder.Build();
    viewModel = UICraftMainViewModel::Create(*root);
  }

  // Waits for the task through the base fixture and discards what Await returns.
  void Run(plat::Task<> task) { (void)Await(task); }

  /// Recipes of the book, with ids given.
  std::vector<PeerRecipe> Book(std::vector<PeerRecipe> recipes) {
    // Use the returned recipes, not the ones passed in, when comparing with IdOf, since the ids
    // are filled in on the way. The parameter hides the fixture's recipes service inside this
    // method.
    return kiv::test::gameserver::SetRecipes(server, std::move(recipes));
  }
  /// `count` zavo of `masterId` for the player.
  void GiveZavo(const std::string& masterId, int count) {
    // Makes one AddItem call per piece, so a count of 3 makes three calls and a count of 0 makes
    // none.
    for (int i = 0; i < count; ++i) (void)server.AddItem(player.userId, masterId, "ZAVO");
  }
  // Reads the server's state, not the client's item service, so it shows what the server really
  // took or granted.
  [[nodiscard]] int ZavoHeld(const std::string& masterId) const {
    int n = 0;
    server.ReadState([&](const PeerModel& s) {
      // Counts item entries by master id alone: with two entries of "a" and one of "b", asking for
      // "a" gives 2.
      for (const auto& [id, item] : s.players.at(player.userId).items) n += item.itemMasterId == masterId ? 1 : 0;
    });
    return n;
  }

  // Lists the recipe ids in row order. A row without an id yields an empty string, so positions
  // still match the rows.
  template <class Rows>
  static std::vector<std::string> Ids(const Rows& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row->DetailInfo->RecipeId.Value.value_or(""));
    return out;
  }
  // Gives the server's numeric id as text, the form Ids returns: id 12 becomes "12".
  static std::string IdOf(const PeerRecipe& r) { return std::to_string(r.id); }

  [[nodiscard]] nlohmann::json SavedRecord(const std::string& saveName) {
    return DecryptSaveFileWithOpenssl(saveName, kCraftSaveKey, scratch);
  }
  // Takes the path from the save loader itself, so the check follows the loader's own file naming.
  [[nodiscard]] static bool SaveFileExists(const std::string& saveName) {
    return std::filesystem::exists(kiv::SaveFileSaveLoader::MakePath(saveName));
  }

  bool wasOnline = false;
  test_support::TemporaryFolder folder;
  // Working space for SavedRecord, kept apart from the folder that holds the saves.
  test_support::TemporaryFolder scratch;
  // Constructed with the fixture, so it is in place before SetUp starts the framework.
  test_support::ScopedEncryptKey key{kCraftSaveKey};
  test_support::FrameworkScope scope;
  std::shared_ptr<CraftVmAnalyticsRecorder> recorder = std::make_shared<CraftVmAnalyticsRecorder>();
  std::shared_ptr<plat::GameObject> analyticsObject;
  std::shared_ptr<kiv::AnalyticsController> analytics;
  std::unique_ptr<kiv::KivAnalytics> analyticsFacade;
  // Must stay declared above the three services, whose initializers use it; members are
  // initialized in declaration order.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  std::shared_ptr<ItemInfoService> items = std::make_shared<ItemInfoService>(settings);
  std::shared_ptr<TicketInfoService> tickets = std::make_shared<TicketInfoService>(settings);
  // The recipe service is given a raw pointer to this container. Being declared first, it is
  // destroyed after the fixture's pointer to the service.
  std::shared_ptr<plat::di::Container> recipeScope;
  std::shared_ptr<RecipeInfoService> recipes;
  std::shared_ptr<UIPageFooterViewModel> footer = std::make_shared<UIPageFooterViewModel>();
  std::shared_ptr<UIPageHeaderViewModel> header = std::make_shared<UIPageHeaderViewModel>();
  std::shared_ptr<UISortFilterTokenCraftListDialogViewModel> tokenChoices =
      std::make_shared<UISortFilterTokenCraftListDialogViewModel>();
  std::shared_ptr<UISortFilterItemCraftListDialogViewModel> itemChoices =
      std::make_shared<UISortFilterItemCraftListDialogViewModel>();
  std::shared_ptr<UISortFilterAvatarCraftListDialogViewModel> avatarChoices =
      std::make_shared<UISortFilterAvatarCraftListDialogViewModel>();
  std::shared_ptr<UITokenCraftDialogViewModel> tokenDialog = std::make_shared<UITokenCraftDialogViewModel>();
  std::shared_ptr<UIItemCraftDialogViewModel> itemDialog = std::make_shared<UIItemCraftDialogViewModel>();
  std::shared_ptr<UICapsuleCraftDialogViewModel> capsuleDialog = std::make_shared<UICapsuleCraftDialogViewModel>();
  std::shared_ptr<UIAvatarCraftDialogViewModel> avatarDialog = std::make_shared<UIAvatarCraftDialogViewModel>();
  std::shared_ptr<UITokenCraftCutSceneViewModel> tokenReveal = std::make_shared<UITokenCraftCutSceneViewModel>();
  std::shared_ptr<UIItemCraftCutSceneViewModel> itemReveal = std::make_shared<UIItemCraftCutSceneViewModel>();
  std::shared_ptr<UICapsuleCraftCutSceneViewModel> capsuleReveal = std::make_shared<UICapsuleCraftCutSceneViewModel>();
  std::shared_ptr<UIAvatarCraftCutSceneViewModel> avatarReveal = std::make_shared<UIAvatarCraftCutSceneViewModel>();
  std::shared_ptr<UICommonListFrameViewModel> frame;
  std::shared_ptr<plat::di::Container> root;
  std::shared_ptr<UICraftMainViewModel> viewModel;

};

}  // namespace nerolu::test
