#pragma once
// The shop page's fixture: the game's own page settings, templates, list and state settings
// of "Shop" (with the page footer and header), a plain first page "Start" that opens it
// with "shop_open" and is reached back with "start_open", a root container of the domain
// services, the shared dialog and cut-scene view models and the store purchase (the
// framework's store service over the store stand-in, the receipt store and sender, the
// purchase manager), and a game-play scope under it, against the local game server; the
// save layer on a scratch folder. The page's dialogs, cut scenes, movie, alert, banner and
// error report are scripted (ShopScript): each answers what the test queued, and a buy
// dialog's "Decision" runs the purchase the page bound, as the real dialog does, so the
// server sees exactly the requests a player's presses cause.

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
#include "game/pages/shop/shop/ShopPageActions.h"
#include "game/ui/cutscene/buyandopen/BuyAndOpenUserAction.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace plat {
class LocalizationSystem;
}
namespace plat::native {
class StoreController;
}
namespace kiv {
class KivUI;
class PurchaseController;
class UILoadingProvider;
}  // namespace kiv

namespace nerolu {
class AssetLoader;
class AssetUtil;
class GamePlayLifeTimeScope;
class IapPurchaseManager;
class IapPurchaseReceiptRepository;
class IapPurchaseReceiptServerSender;
class ItemInfoService;
class PageCommonInfoService;
struct ProjectSettings;
class ShopInfoService;
class TackleBoxInfoService;
class TackleInfoService;
class TicketInfoService;
class UIAlertZavoButtonDialogViewModel;
class UIBuyAndOpenCutSceneViewModel;
class UICommonListFrame;
class UIMarketConfirmationDialogViewModel;
class UIMarketPurchaseDialogViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UIRewardsCutSceneViewModel;
class UIShop;
class UIShopDetailInfo;
class UIShopMainViewModel;
class UITShopBuyDialogViewModel;
}  // namespace nerolu

namespace nerolu::test {

/// The scripted world of the shop page: what each opener answers, in order ("Buy" for the
/// buy dialog, "Zavo" for the not-buyable alert, "Confirm", "Complete", "Alert"), what the
/// player does in the buy-and-open cut scene, and a trace of what the page asked for
/// ("Buy", "Zavo:<title>|<content>", "Rewards", "Open", "Movie", "Alert:<title>|<message>",
/// "Notice:<text>", "Error:<code>:<title|stay>", "Confirm", "Complete:<item>").
struct ShopScript {
  std::map<std::string, std::deque<std::int64_t>> answers;
  std::deque<BuyAndOpenUserAction> openChoices;
  /// While set, every dialog stays open (its wait goes on) until it is cleared.
  bool holdDialogs = false;
  /// While set, the promotion movie goes on playing until it is cleared.
  bool holdMovie = false;
  std::vector<std::string> trace;
  /// The error texts the confirmation dialog showed.
  std::vector<std::string> confirmErrors;

  void Answer(const std::string& opener, std::initializer_list<std::int64_t> results) {
    auto& queue = answers[opener];
    queue.insert(queue.end(), results);
  }
  [[nodiscard]] std::size_t Count(const std::string& entry) const;
};

class ShopPageFixture : public kiv::test::PageFixture {
 protected:
  [[nodiscard]] static std::int64_t Decision();
  [[nodiscard]] static std::int64_t Cancel();

  ShopPageFixture();
  ~ShopPageFixture() override;
  void SetUp() override;
  void TearDown() override;

  /// Builds the scopes (a new run of the game-play's store purchase) and opens "Start".
  void OpenStart(bool online);
  /// Opens the shop from "Start" and waits until its initialisation has ended.
  void OpenShop();
  /// Back to "Start" (the shop page ends).
  void LeaveShop();
  /// The app stops: the page ends, the scopes and the in-memory save records go; the files stay.
  void Restart();
  /// The shown shop page (null when none).
  [[nodiscard]] std::shared_ptr<UIShop> Page() const;
  [[nodiscard]] std::shared_ptr<UIShopMainViewModel> Vm() const;
  [[nodiscard]] std::shared_ptr<UICommonListFrame> Frame() const;
  /// The drawn card of that shop item (null when none shows it).
  [[nodiscard]] std::shared_ptr<UIShopDetailInfo> CardOf(int shopItemId) const;
  /// Presses the buy button of that card as a player's tap would; false without the card.
  bool PressBuy(int shopItemId);
  /// The page is back in its idle list with nothing stacked and no flow running.
  [[nodiscard]] bool Idle() const;
  /// Steps frames until `done` or the frame limit; false on the limit.
  bool RunUntil(const std::function<bool()>& done, int frames = 100000);
  void Frames(int n);
  [[nodiscard]] int OpenOverlays() const;
  [[nodiscard]] ShopPageActions ScriptedActions();

  std::shared_ptr<ShopScript> script = std::make_shared<ShopScript>();
  UiPeerStack peer;
  test_support::TemporaryFolder saveFolder;
  std::shared_ptr<plat::native::StoreController> storeFront;
  std::shared_ptr<ProjectSettings> settings;
  std::shared_ptr<PageCommonInfoService> pageCommon;
  std::shared_ptr<TicketInfoService> tickets;
  std::shared_ptr<ItemInfoService> itemService;
  std::shared_ptr<TackleInfoService> tackles;
  std::shared_ptr<TackleBoxInfoService> boxes;
  std::shared_ptr<ShopInfoService> shop;
  std::shared_ptr<UIPageHeaderViewModel> header;
  std::shared_ptr<UIPageFooterViewModel> footer;
  std::shared_ptr<UITShopBuyDialogViewModel> buyDialog;
  std::shared_ptr<UIAlertZavoButtonDialogViewModel> zavoAlert;
  std::shared_ptr<UIRewardsCutSceneViewModel> rewards;
  std::shared_ptr<UIBuyAndOpenCutSceneViewModel> opened;
  std::shared_ptr<UIMarketConfirmationDialogViewModel> confirmation;
  std::shared_ptr<UIMarketPurchaseDialogViewModel> complete;
  std::shared_ptr<kiv::PurchaseController> purchases;
  std::shared_ptr<IapPurchaseReceiptRepository> receipts;
  std::shared_ptr<IapPurchaseReceiptServerSender> sender;
  std::shared_ptr<IapPurchaseManager> manager;
  std::unique_ptr<test_support::ScopedEncryptKey> saveKey;
  std::shared_ptr<kiv::DataModelContainer> dataModels = std::make_shared<kiv::DataModelContainer>();
  std::unique_ptr<kiv::KivDataModel> dataModelFacade;
  std::shared_ptr<kiv::DataApiExecutor> dataApiExecutor = std::make_shared<kiv::DataApiExecutor>();
  std::unique_ptr<kiv::KivDataApi> dataApiFacade;
  std::shared_ptr<plat::GameObject> loaderObject;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assets;
  std::shared_ptr<plat::GameObject> loadingObject;
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::unique_ptr<kiv::KivUI> loadingFacade;
  std::unique_ptr<plat::LocalizationSystem> localization;
  std::shared_ptr<plat::di::Container> root;
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;

 private:
  void EndRun();
  bool wasOnline_ = true;
};

}  // namespace nerolu::test
