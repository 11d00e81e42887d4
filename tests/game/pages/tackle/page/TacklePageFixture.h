#pragma once
// The inventory pages' fixture: the game's own page settings, templates and state settings
// of "TicketDetail" and "LandDetail" (and, when a test asks, "TackleList" with the page
// footer), a plain first page "Start" whose events open them, and a game-play scope under a
// root container of the domain services these pages use, against the local game server.
// Its set-up is compiled once (TacklePageFixture.cpp).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/parameter/IPageParameter.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/support/FrameworkTestSettings.h"

namespace plat {
class LocalizationSystem;
}
namespace kiv {
class KivUI;
class MarkerController;
class UILoadingProvider;
}

namespace nerolu {
class GamePlayLifeTimeScope;
class LandInfoService;
class PageCommonInfoService;
struct ProjectSettings;
class ProjectUtil;
class Style;
class StyleSettingsRepository;
class TicketInfoService;
class TackleInfoService;
class TackleBoxInfoService;
class ItemInfoService;
class DeckInfoService;
class MarkerUtil;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
}  // namespace nerolu

namespace nerolu::test {

class TacklePageFixture : public kiv::test::PageFixture {
 protected:
  /// Before SetUp: the game's own tackle list page (with its lists, the page footer and
  /// placeholder detail pages) in place of a plain "TackleList".
  bool realTackleList = false;

  /// The fill colours the style gives the land gauge.
  static constexpr plat::Color kGaugeColour{0, 1, 0, 1};
  static constexpr plat::Color kErrorColour{1, 0, 0, 1};

  TacklePageFixture();
  ~TacklePageFixture() override;
  void SetUp() override;
  void TearDown() override;

  /// Builds the scopes and opens "Start", online or offline.
  void OpenStart(bool online);
  /// Fires `event` of the current page with `parameter` and waits until `page` is shown.
  void ChangeTo(const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter, const std::string& page);
  /// The page shown now, once no change runs.
  [[nodiscard]] std::string SettledPage();
  /// Called by OpenStart before the root container is built.
  virtual void RegisterMoreServices(plat::di::ContainerBuilder&) {}

  UiPeerStack peer;
  std::shared_ptr<ProjectSettings> settings;
  std::shared_ptr<PageCommonInfoService> pageCommon;
  std::shared_ptr<TicketInfoService> tickets;
  std::shared_ptr<LandInfoService> lands;
  std::shared_ptr<TackleInfoService> tackleService;
  std::shared_ptr<TackleBoxInfoService> tackleBoxService;
  std::shared_ptr<ItemInfoService> itemService;
  std::shared_ptr<DeckInfoService> deckService;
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
