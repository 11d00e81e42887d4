#pragma once
// Shared by the store-purchase tests: the client's alert dialog and loading overlay (its
// open count shows that every road closes what it opened), the local game server with the
// client's GraphQL stack as one signed-in player, the save layer on a scratch folder, the
// store stand-in with a small catalog, and one "run" of the game-play scope's store
// purchase (framework store service, receipt repository and sender, purchase manager) that
// a test can end at any point and start again, as the app does after a stop.
//
// ShopHarness calls the manager as the shop page does (callbacks, pending receipts,
// start, prices, buy) and logs what reaches the page; each of its handlers closes the
// overlay, as the page's do.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/device/purchase/PurchaseController.h"
#include "framework/ui/facade/KivUI.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/pages/shop/iap/IapPurchaseManager.h"
#include "game/pages/shop/iap/IapPurchaseReceiptRepository.h"
#include "game/pages/shop/iap/IapPurchaseReceiptServerSender.h"
#include "game/protocol/save/SavaDataConst.h"
#include "platform/engine/Application.h"
#include "platform/native/DevicePlatform.h"
#include "platform/native/StoreService.h"
#include "tests/game/protocol/save/SaveTestSupport.h"
#include "tests/game/ui/dialog/wallet/WalletDialogTestSupport.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {

using plat::native::PurchaseFailureReason;
using plat::native::StoreController;
using plat::native::StoreProduct;

/// What reached the page, one line each: "complete <product|resend> plain|open <type>",
/// "failed <product|none> <reason>", "refused <code>".
struct ShopLog {
  std::vector<std::string> lines;
  std::vector<BuyShopItemEntity> plain;
  std::vector<std::optional<BuyAndOpenShopItemEntity>> opened;
};

/// The shop page's calls and handlers.
class ShopHarness {
 public:
  explicit ShopHarness(std::shared_ptr<IapPurchaseManager> manager) : manager_(std::move(manager)) {}

  void InstallCallbacks() {
    auto log = log_;
    manager_->SetIapProductCallback(
        [log](const IapPurchaseManager::Product& product, const BuyShopItemEntity& plain,
              const std::optional<BuyAndOpenShopItemEntity>& opened) {
          std::string kind = "plain ";
          if (opened) {
            const auto& r = opened->BuyAndOpenShopItemIapResult;
            kind = "open " + (r && r->typename_ ? *r->typename_ : std::string("none"));
          } else {
            const auto& r = plain.BuyShopItemIapResult;
            kind += r && r->typename_ ? *r->typename_ : std::string("none");
          }
          log->lines.push_back("complete " + (product ? product->definition.id : std::string("resend")) + " " + kind);
          log->plain.push_back(plain);
          log->opened.push_back(opened);
          kiv::KivUI::CloseLoading();
        },
        [log](const IapPurchaseManager::Product& product, PurchaseFailureReason reason) {
          log->lines.push_back("failed " + (product ? product->definition.id : std::string("none")) + " " +
                               std::to_string(static_cast<int>(reason)));
          kiv::KivUI::CloseLoading();
        },
        [log](const std::string& code) {
          log->lines.push_back("refused " + code);
          kiv::KivUI::CloseLoading();
        });
  }

  /// The page's list load: callbacks, the resend, the store start; the prices of the
  /// store items when it started (a row is listed only with a price).
  static plat::Task<std::vector<std::string>> LoadAsync(ShopHarness* shop, std::shared_ptr<ShopInfoService> service,
                                                        plat::CancellationToken token) {
    shop->InstallCallbacks();
    co_await shop->manager_->ResolvePendingProductsAsync(token);
    const ShopItemEntityList list = co_await service->GetShopInfoAsync(true, token);
    std::vector<ShopItemEntity> items;
    if (list.List()) items = *list.List();
    const bool listed = co_await shop->manager_->InitializeAsync(items, token);
    std::vector<std::string> prices;
    if (!listed) co_return prices;
    for (const auto& entity : items) {
      if (!entity.ShopItem || !entity.ShopItem->iap || !entity.ShopItem->iapProductId) continue;
      const std::string price = shop->manager_->GetLocalizedPrice(*entity.ShopItem->iapProductId);
      if (!price.empty()) prices.push_back(*entity.ShopItem->iapProductId + " " + price);
    }
    co_return prices;
  }

  void Buy(const std::string& productId, bool isBuyAndOpen) { manager_->BuyProduct(productId, isBuyAndOpen); }
  [[nodiscard]] const std::vector<std::string>& Lines() const { return log_->lines; }
  [[nodiscard]] const ShopLog& Log() const { return *log_; }
  [[nodiscard]] const std::shared_ptr<IapPurchaseManager>& Manager() const { return manager_; }

 private:
  std::shared_ptr<IapPurchaseManager> manager_;
  std::shared_ptr<ShopLog> log_ = std::make_shared<ShopLog>();
};

/// One run of the game-play scope's store purchase.
struct PurchaseRun {
  std::shared_ptr<kiv::PurchaseController> purchases = std::make_shared<kiv::PurchaseController>();
  std::shared_ptr<IapPurchaseReceiptRepository> repository = std::make_shared<IapPurchaseReceiptRepository>();
  std::shared_ptr<IapPurchaseReceiptServerSender> sender;
  std::shared_ptr<IapPurchaseManager> manager;
  std::unique_ptr<ShopHarness> shop;

  explicit PurchaseRun(const std::shared_ptr<ShopInfoService>& service) {
    sender = std::make_shared<IapPurchaseReceiptServerSender>();
    sender->Inject(repository, service);
    manager = std::make_shared<IapPurchaseManager>(purchases, sender, repository, service);
    shop = std::make_unique<ShopHarness>(manager);
  }
  /// The app stops: the scope's manager and the framework's store service end.
  void Stop() {
    manager->Dispose();
    purchases->Dispose();
  }
};

class IapFixture : public WalletDialogFixture {
 protected:
  void SetUp() override {
    WalletDialogFixture::SetUp();
    plat::Application::set_persistentDataPath(saveFolder.path().string());
    plat::native::DevicePlatform::set_current(plat::native::RuntimePlatform::Android);
    StoreController::Reset();
    store = StoreController::Instance();
    store->SetCatalog({StoreProduct{{"gem_100", "gem_100", {}}, {"$0.99", "USD"}, true},
                       StoreProduct{{"gem_500", "gem_500", {}}, {"$4.99", "USD"}, true},
                       StoreProduct{{"chest_1", "chest_1", {}}, {"$1.99", "USD"}, true}});
    StartPeers();
    peers->server.SetShopItems({Item(101, "gem_100", "Tackle", false), Item(102, "gem_500", "Item", false),
                                Item(103, "chest_1", "Tackle", true), Item(104, "", "Tackle", false, false)});
    service = std::make_shared<ShopInfoService>();
  }
  void TearDown() override {
    runs.clear();
    service.reset();
    StoreController::Reset();
    WalletDialogFixture::TearDown();
  }

  static kiv::test::PeerShopItem Item(int id, const std::string& productId, const std::string& delivers, bool buyAndOpen,
                                      bool iap = true) {
    kiv::test::PeerShopItem item;
    item.id = id;
    item.name = "Item " + std::to_string(id);
    item.delivers = delivers;
    item.buyAndOpen = buyAndOpen;
    item.iap = iap;
    item.iapProductId = productId;
    return item;
  }

  /// A new run (the previous one, if any, is left as it is: Stop it first for a restart).
  PurchaseRun& NewRun() {
    runs.push_back(std::make_unique<PurchaseRun>(service));
    return *runs.back();
  }
  /// The shop's list load of `run` to its end; the listed prices.
  std::vector<std::string> Load(PurchaseRun& run) {
    auto load = ShopHarness::LoadAsync(run.shop.get(), service, {});
    return RunToEnd(load, 6000);
  }
  /// Runs frames until the page heard `count` lines in all.
  void RunUntilLines(PurchaseRun& run, std::size_t count) {
    EXPECT_TRUE(RunUntil([&] { return run.shop->Lines().size() >= count; }, 6000)) << "the page heard too little";
  }

  /// The stored receipts.
  std::vector<LocalIapPurchaseReceiptData> Stored() {
    IapPurchaseReceiptRepository repository;
    auto load = repository.LoadReceiptDataListAsync();
    return RunToEnd(load);
  }
  void Store(int shopItemId, const std::string& productId, const std::string& receipt) {
    IapPurchaseReceiptRepository repository;
    auto save = repository.SaveReceiptDataAsync({shopItemId, productId, receipt});
    RunToEnd(save);
  }
  /// The receipt file as JSON, deciphered by `openssl enc -d -aes-256-cbc`.
  nlohmann::json DecryptedReceiptFile() {
    return DecryptSaveFileWithOpenssl(SavaDataConst::IapPurchaseReceiptSaveFileName, "UiPeerStackKey32LettersAndDigits",
                                      scratch);
  }
  [[nodiscard]] std::vector<std::string> Granted() const { return peers->server.GrantedIapTransactions(peers->player.userId); }
  [[nodiscard]] std::size_t Sends() const { return peers->Count("buyShopItemIap") + peers->Count("buyAndOpenShopItemIap"); }

  /// A receipt text as the store hands it over.
  static std::string Receipt(const std::string& transactionId, const std::string& payload = "proof") {
    return StoreController::ReceiptText(transactionId, payload);
  }

  test_support::TemporaryFolder saveFolder;
  test_support::TemporaryFolder scratch;
  std::shared_ptr<StoreController> store;
  std::shared_ptr<ShopInfoService> service;
  std::vector<std::unique_ptr<PurchaseRun>> runs;
};

}  // namespace nerolu::test
