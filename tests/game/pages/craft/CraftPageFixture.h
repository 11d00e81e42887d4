#pragma once
// The craft page's fixture: the game's own page settings, templates, lists and state
// settings of "Craft" (with the page footer), a plain first page "Start" that opens it with
// "craft_open", "TackleList" on a placeholder that keeps the parameter it was opened with,
// and a game-play scope under a root container of the domain services and the shared
// dialog, reveal and filter view models, against the local game server. The page's
// dialogs, reveals and alert are scripted (CraftScript): each answers what the test
// queued, and a craft dialog's "Decision" runs the perform the view model bound, as the
// real dialog does, so the server sees exactly the requests a player's presses cause.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/parameter/IPageParameter.h"
#include "game/pages/craft/CraftPageActions.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/peers/gameserver/RecipeBook.h"
#include "tests/support/FrameworkTestSettings.h"

namespace plat {
class LocalizationSystem;
}
namespace kiv {
class KivUI;
class UILoadingProvider;
}  // namespace kiv

namespace nerolu {
class GamePlayLifeTimeScope;
class ItemInfoService;
class PageCommonInfoService;
struct ProjectSettings;
class RecipeInfoService;
class TicketInfoService;
class UIAvatarCraftDialogViewModel;
class UICapsuleCraftDialogViewModel;
class UICraft;
class UIItemCraftDialogViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UISortFilterAvatarCraftListDialogViewModel;
class UISortFilterItemCraftListDialogViewModel;
class UISortFilterTokenCraftListDialogViewModel;
class UITokenCraftCutSceneViewModel;
class UITokenCraftDialogViewModel;
}  // namespace nerolu

namespace nerolu::test {

/// The scripted world of the craft page: what each opener answers, in order ("TokenCraft",
/// "ItemCraft", "CapsuleCraft", "AvatarCraft", the filter dialogs "TokenFilter",
/// "ItemFilter", "AvatarFilter", and "Alert"), and a trace of what the page asked for
/// ("TokenCraft", "Reveal:Token", "Alert:<title>|<message>", "Page:<event>").
struct CraftScript {
  std::map<std::string, std::deque<std::int64_t>> answers;
  /// While set, every dialog stays open (its wait goes on) until it is cleared.
  bool holdDialogs = false;
  /// While set, every reveal goes on playing until it is cleared.
  bool holdReveals = false;
  std::vector<std::string> trace;
  std::vector<std::shared_ptr<kiv::IPageParameter>> pageParameters;

  void Answer(const std::string& opener, std::initializer_list<std::int64_t> results) {
    auto& queue = answers[opener];
    queue.insert(queue.end(), results);
  }
  [[nodiscard]] std::size_t Count(const std::string& entry) const;
};

class CraftPageFixture : public kiv::test::PageFixture {
 protected:
  using PeerRecipe = kiv::test::gameserver::PeerRecipe;

  [[nodiscard]] static std::int64_t Decision();
  [[nodiscard]] static std::int64_t Cancel();

  CraftPageFixture();
  ~CraftPageFixture() override;
  void SetUp() override;
  void TearDown() override;

  /// Builds the scopes and opens "Start", online or offline.
  void OpenStart(bool online);
  /// Opens the craft page from "Start" with `parameter` and waits until its first list shows.
  void OpenCraft(std::shared_ptr<kiv::IPageParameter> parameter);
  /// The shown craft page (null when none).
  [[nodiscard]] std::shared_ptr<UICraft> Page() const;
  /// Steps frames until `done` or the frame limit; false on the limit.
  bool RunUntil(const std::function<bool()>& done, int frames = 100000);
  void Frames(int n);
  /// The page's actions with the script in place of the dialogs, reveals, alert and page changes.
  [[nodiscard]] CraftPageActions ScriptedActions();

  std::shared_ptr<CraftScript> script = std::make_shared<CraftScript>();
  UiPeerStack peer;
  std::shared_ptr<ProjectSettings> settings;
  std::shared_ptr<PageCommonInfoService> pageCommon;
  std::shared_ptr<TicketInfoService> tickets;
  std::shared_ptr<ItemInfoService> itemService;
  std::shared_ptr<RecipeInfoService> recipes;
  std::shared_ptr<UIPageHeaderViewModel> header;
  std::shared_ptr<UIPageFooterViewModel> footer;
  std::shared_ptr<UISortFilterTokenCraftListDialogViewModel> tokenChoices;
  std::shared_ptr<UISortFilterItemCraftListDialogViewModel> itemChoices;
  std::shared_ptr<UISortFilterAvatarCraftListDialogViewModel> avatarChoices;
  std::shared_ptr<UITokenCraftDialogViewModel> tokenDialog;
  std::shared_ptr<UIItemCraftDialogViewModel> itemDialog;
  std::shared_ptr<UICapsuleCraftDialogViewModel> capsuleDialog;
  std::shared_ptr<UIAvatarCraftDialogViewModel> avatarDialog;
  std::shared_ptr<UITokenCraftCutSceneViewModel> tokenReveal;
  std::unique_ptr<test_support::ScopedEncryptKey> saveKey;
  std::shared_ptr<kiv::DataModelContainer> dataModels = std::make_shared<kiv::DataModelContainer>();
  std::unique_ptr<kiv::KivDataModel> dataModelFacade;
  std::shared_ptr<kiv::DataApiExecutor> dataApiExecutor = std::make_shared<kiv::DataApiExecutor>();
  std::unique_ptr<kiv::KivDataApi> dataApiFacade;
  std::shared_ptr<plat::GameObject> loadingObject;
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::unique_ptr<kiv::KivUI> loadingFacade;
  std::unique_ptr<plat::LocalizationSystem> localization;
  std::shared_ptr<plat::di::Container> root;
  std::shared_ptr<plat::di::Container> recipeScope;
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;

 private:
  bool wasOnline_ = true;
};

}  // namespace nerolu::test
