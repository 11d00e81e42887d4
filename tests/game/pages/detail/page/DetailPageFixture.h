#pragma once
// The detail pages' fixture: the game's own page settings, templates, state settings and
// string tables of "TackleDetail", "TackleBoxDetail" and "OtherDetail" (with the repair,
// mint and wallet pages they lead to as placeholders), a plain first page "Start" whose
// events open them, and a game-play scope under a root container of the domain services
// and the shared dialog view models, against the local game server. The pages' dialogs
// and alerts are scripted (DetailScript): each answers what the test queued, and a
// "Decision" runs the commit the view model bound on the dialog's model, as the real
// dialog does, so the server sees exactly the requests a player's presses cause.
// Its set-up is compiled once (DetailPageFixture.cpp).

#include <gtest/gtest.h>

#include <array>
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
#include "game/pages/tackle/detailflow/DetailPageActions.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/support/FrameworkTestSettings.h"

namespace plat {
class LocalizationSystem;
}
namespace kiv {
class KivLocalize;
class KivUI;
class LocalizeController;
class MarkerController;
class UILoadingProvider;
}  // namespace kiv

namespace nerolu {
class AssetLoader;
class AssetUtil;
class DeckInfoService;
class GamePlayLifeTimeScope;
class ItemInfoService;
class MarkerUtil;
class PageCommonInfoService;
struct ProjectSettings;
class ProjectUtil;
class Style;
class StyleSettingsRepository;
class TackleBoxInfoService;
class TackleInfoService;
class UIConfirmTackleSellDialogViewModel;
class UIEditTacklePriceDialogViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UITackleSellDialogViewModel;
}  // namespace nerolu

namespace nerolu::test {

/// The scripted world of a detail page: what each dialog answers, in order, and a trace
/// of what the page asked for ("TackleSell", "ConfirmTackleSell", "Alert:<message>",
/// "Notify:<text>", "Page:<event>", ...).
struct DetailScript {
  /// Answers per opener name ("TackleSell", "EditTacklePrice", "ConfirmTackleSell",
  /// "RevokeTackleSell", "TackleLevelUp", "TackleBoost", "AddPoint", "Unlock",
  /// "TacklePowerUp", "Alert"); an opener with none left answers 0. A "Decision" of a
  /// dialog that commits runs the commit bound on its model.
  std::map<std::string, std::deque<std::int64_t>> answers;
  /// The price the player types into the sell and price dialogs.
  std::string price = "12";
  /// The points the player spreads in the add-point dialog: lure, reel, line, rod.
  std::array<std::string, 4> points{"1", "0.5", "0", "0"};
  /// The retry token each power-up commit passed (empty: a new power-up).
  std::vector<std::string> retryTokens;
  /// While set, every dialog stays open (its wait goes on) until it is cleared.
  bool holdDialogs = false;
  std::vector<std::string> trace;
  std::vector<std::string> pageEvents;
  std::vector<std::shared_ptr<kiv::IPageParameter>> pageParameters;

  void Answer(const std::string& opener, std::initializer_list<std::int64_t> results) {
    auto& queue = answers[opener];
    queue.insert(queue.end(), results);
  }
  [[nodiscard]] std::size_t Count(const std::string& entry) const;
};

class DetailPageFixture : public kiv::test::PageFixture {
 protected:
  [[nodiscard]] static std::int64_t Decision();
  [[nodiscard]] static std::int64_t Cancel();

  DetailPageFixture();
  ~DetailPageFixture() override;
  void SetUp() override;
  void TearDown() override;

  /// Builds the scopes and opens "Start", online or offline.
  void OpenStart(bool online);
  /// Fires `event` of the current page with `parameter` and waits until `page` is shown
  /// and has drawn.
  void ChangeTo(const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter, const std::string& page);
  [[nodiscard]] std::string SettledPage();
  /// Scripted actions over `script` for a page whose view models are these.
  [[nodiscard]] DetailPageActions ScriptedActions(std::shared_ptr<DetailScript> script);
  /// Loads the player's tackles, tackle boxes and items into the services' caches, as the
  /// tackle list does before it opens a detail page.
  void LoadHoldings();
  /// Steps frames until `done` holds (at most `frames`).
  bool RunFramesUntil(const std::function<bool()>& done, int frames = 600);

  UiPeerStack peer;
  std::shared_ptr<ProjectSettings> settings;
  std::shared_ptr<PageCommonInfoService> pageCommon;
  std::shared_ptr<TackleInfoService> tackleService;
  std::shared_ptr<TackleBoxInfoService> tackleBoxService;
  std::shared_ptr<ItemInfoService> itemService;
  std::shared_ptr<DeckInfoService> deckService;
  std::shared_ptr<plat::GameObject> loaderObject;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assets;
  std::shared_ptr<kiv::MarkerController> markers;
  std::unique_ptr<MarkerUtil> markerUtil;
  std::unique_ptr<test_support::ScopedEncryptKey> saveKey;
  std::shared_ptr<kiv::DataModelContainer> dataModels = std::make_shared<kiv::DataModelContainer>();
  std::unique_ptr<kiv::KivDataModel> dataModelFacade;
  std::shared_ptr<kiv::DataApiExecutor> dataApiExecutor = std::make_shared<kiv::DataApiExecutor>();
  std::unique_ptr<kiv::KivDataApi> dataApiFacade;
  std::shared_ptr<plat::GameObject> loadingObject;
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::unique_ptr<kiv::KivUI> loadingFacade;
  std::shared_ptr<UIPageHeaderViewModel> header;
  std::shared_ptr<UIPageFooterViewModel> footer;
  std::unique_ptr<plat::LocalizationSystem> localization;
  std::shared_ptr<plat::GameObject> localizeObject;
  std::shared_ptr<kiv::LocalizeController> localizeController;
  std::unique_ptr<kiv::KivLocalize> localizeFacade;
  std::shared_ptr<plat::GameObject> styleHost;
  std::shared_ptr<StyleSettingsRepository> styles;
  std::unique_ptr<Style> style;
  std::unique_ptr<ProjectUtil> project;
  std::shared_ptr<plat::di::Container> root;
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;

 private:
  bool wasOnline_ = true;
};

}  // namespace nerolu::test
