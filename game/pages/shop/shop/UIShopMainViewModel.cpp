/*
 * Runs the shop page's requests as coroutines: a list load turns service entities into cards, a
 * preview fills the dialogs, and a server purchase passes its result on to a cut-scene step. The
 * steps share state through fields, so order counts: store purchases look up their product in the
 * cards of the last load, and an on-chain payment must be fetched before it can be paid.
 * Collaborators may be null: the list, preview and server purchase calls throw without the shop
 * service, while other missing ones make a step do less. The promotion flag lives in a save file
 * that is read and rewritten under a lock.
 */
#include "game/pages/shop/shop/UIShopMainViewModel.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/page/change/PageChanger.h"
#include "game/app/save/SaveFileLocks.h"
#include "game/domain/chat/ChatMessage.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/pages/shop/shop/UIShopTestMainViewModel.h"
#include "game/protocol/CostsContainer.h"
#include "game/protocol/save/SavaDataConst.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIBuyAndOpenCutSceneViewModel.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialogViewModel.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialogViewModel.h"
#include "game/ui/dialog/shop/UITShopBuyDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/di/Container.h"
#include "platform/numeric/Decimal.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu {

namespace {

// Folds absent text into empty text, so the view models filled below need no optional strings.
std::string ShopText(const std::optional<std::string>& text) { return text.value_or(std::string()); }

/// The save record of the promotion flag: the file's, its default without a file, and its
/// default too when the file is damaged (the next save replaces it). The caller holds the lock.
plat::Task<std::shared_ptr<ShopPromotionData>> ShopReadPromotionAsync(plat::CancellationToken token) {
  auto read = std::make_shared<ShopPromotionDataReadApi>();
  bool damaged = false;
  // Bad format, failed decryption and bad JSON count as damage. Other exceptions, a cancellation
  // for instance, go on to the caller, so they do not put a default in place of the record.
  try {
    plat::Task<> reading = kiv::KivDataApi::ExecuteAsync(read, token);
    co_await reading;
  } catch (const plat::FormatException&) {
    damaged = true;
  } catch (const plat::CryptographicException&) {
    damaged = true;
  } catch (const nlohmann::json::exception&) {
    damaged = true;
  }
  // The handlers only raise the flag. The default goes into the shared model here, where the
  // fallback below finds it if the failed read left no result.
  if (damaged) kiv::KivDataModel::Set<ShopPromotionData>(SaveFileOf<ShopPromotionData>::Default());
  std::shared_ptr<ShopPromotionData> record = read->GetResult();
  if (!record) record = kiv::KivDataModel::Get<ShopPromotionData>();
  if (!record) throw std::logic_error("the shop's promotion record could not be read");
  co_return record;
}

std::shared_ptr<UIUrlImageViewModel> ShopImageOf(std::string url) {
  return std::make_shared<UIUrlImageViewModel>(std::move(url), kiv::PageChanger::PageLifeTimeHandle());
}

}  // namespace

// The connection is looked at once, here, so a view model keeps its kind for life even if the
// connection changes later. Both kinds go through the same Inject before anyone receives them.
std::shared_ptr<UIShopMainViewModel> UIShopMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIShopMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UIShopMainViewModel>();
  else
    viewModel = std::make_shared<UIShopTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

UIShopMainViewModel::UIShopMainViewModel() = default;
UIShopMainViewModel::~UIShopMainViewModel() = default;

// A dependency that cannot be resolved is accepted as null, and the methods test for it when they
// run. A page without a footer or a purchase manager therefore still loads its list.
void UIShopMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  ShopBuyDialogViewModel = resolver.TryResolve<UITShopBuyDialogViewModel>();
  RewardsCutSceneViewModel = resolver.TryResolve<UIRewardsCutSceneViewModel>();
  BuyAndOpenCutSceneViewModel = resolver.TryResolve<UIBuyAndOpenCutSceneViewModel>();
  MarketConfirmationDialogViewModel = resolver.TryResolve<UIMarketConfirmationDialogViewModel>();
  MarketPurchaseDialogViewModel = resolver.TryResolve<UIMarketPurchaseDialogViewModel>();
  AlertZavoButtonDialogViewModel = resolver.TryResolve<UIAlertZavoButtonDialogViewModel>();
  _iapPurchaseManager = resolver.TryResolve<IapPurchaseManager>();
  _pageCommonInfoService = resolver.TryResolve<PageCommonInfoService>();
  _tackleInfoService = resolver.TryResolve<TackleInfoService>();
  _tackleBoxInfoService = resolver.TryResolve<TackleBoxInfoService>();
  _itemInfoService = resolver.TryResolve<ItemInfoService>();
  _shopInfoService = resolver.TryResolve<ShopInfoService>();
  _ticketInfoService = resolver.TryResolve<TicketInfoService>();
  _tokenSpriteCache = resolver.TryResolve<TokenSpriteCache>();
}

// --- the list ---------------------------------------------------------------------------------------

plat::Task<> UIShopMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  // The page name and the parameter play no part. The call goes to the virtual list slot, so a
  // subclass that overrides only that slot also changes the first load.
  plat::Task<> load = OnShopItemsApiAsync(false, std::move(token));
  co_await load;
}

void UIShopMainViewModel::InitializePageFrame() {
  if (PageHeaderViewModel) {
    PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
    PageHeaderViewModel->IsValueUpdate = true;
  }
  if (PageFooterViewModel) {
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::Shop;
    PageFooterViewModel->IsAutoClearCallback = true;
  }
}

ETokenType UIShopMainViewModel::ConvertTokenType(ECostType costType) {
  switch (costType) {
    case ECostType::GT: return ETokenType::GT;
    case ECostType::NT: return ETokenType::NT;
    case ECostType::UT: return ETokenType::UT;
    case ECostType::NUM: return ETokenType::NUM;
    default: throw std::out_of_range("the cost type " + EnumText(costType) + " is no token");
  }
}

// Store items take their price from the store, the others from the server's text, with a token
// icon derived from the costs. The parts are built from the inside out, since the card holds the
// detail info and the info holds the button.
std::shared_ptr<UICommonShopListItemViewModel> UIShopMainViewModel::MakeCard(const ShopItem& item) const {
  const bool store = item.iap;
  std::string price;
  std::shared_ptr<UITokenImgViewModel> tokenImage;
  bool free = false;
  if (store) {
    price = _iapPurchaseManager ? _iapPurchaseManager->GetLocalizedPrice(ShopText(item.iapProductId)) : std::string();
  } else {
    price = ShopText(item.price);
    const auto currencies = CostsContainer(item.costs).GetCurrencyCosts();
    if (!currencies.empty() && currencies.front()) {
      // Only the first currency cost decides the icon: with NT first and GT second, the card shows
      // NT.
      const ETokenType type = ConvertTokenType(currencies.front()->typeValue());
      tokenImage = std::make_shared<UITokenImgViewModel>(type, _tokenSpriteCache);
      if (_tokenSpriteCache) {
        std::shared_ptr<plat::Sprite> sprite;
        if (_tokenSpriteCache->TryGet(type, sprite)) tokenImage->CachedSprite = std::move(sprite);
      }
    } else {
      // Not a shape the shop knows: the price shows without a token icon.
      plat::Debug::LogWarning("The shop item " + std::to_string(item.id) + " has no GT, NT or UT cost.");
    }
    // Free is judged by value, not by spelling, so "0" and "0.00" both count. Text that does not
    // parse leaves the item a paid one. Store prices are never tested, as they are localized
    // display text.
    const auto parsed = plat::Decimal::TryParse(price);
    free = parsed && parsed->IsZero();
  }
  auto button = std::make_shared<UIBuyButtonViewModel>();
  button->TokenImage = std::move(tokenImage);
  button->PriceValue = price;
  // A usable ticket wins over a zero price: with a ticket, price "0" gives Ticket; without one it
  // gives Get, and price "5" gives Buy. A store item can only be Ticket or Buy, because its free
  // flag stays false.
  button->Mode = item.availableTicket ? UIBuyButtonViewModel::BuyButtonMode::Ticket
                 : free               ? UIBuyButtonViewModel::BuyButtonMode::Get
                                      : UIBuyButtonViewModel::BuyButtonMode::Buy;
  auto info = std::make_shared<UIShopDetailInfoViewModel>();
  info->Id = ShopItemId(item.id);
  info->Title = ShopText(item.name);
  info->IsEnableSelect = false;
  info->IsEnableBackClick = true;
  info->BuyAndOpen = item.buyAndOpen;
  info->ItemExplanation = ShopText(item.description);
  info->UrlImageViewModel = ShopImageOf(ShopText(item.imageUrl));
  info->InitialStockQuantity = item.initialStockQuantity;
  info->StockQuantity = item.stockQuantity;
  info->availableTicket = item.availableTicket;
  // ShopProductOf reads this back when a store purchase starts. Empty means there is nothing to
  // buy through the store.
  info->IapProductId = ShopText(item.iapProductId);
  info->IsIap = store;
  info->Pack = item.pack;
  info->Bonus = item.shopItemBonus;
  info->BuyButtonViewModel = std::move(button);
  auto card = std::make_shared<UICommonShopListItemViewModel>();
  card->DetailInfo = std::move(info);
  return card;
}

plat::Task<> UIShopMainViewModel::OnShopItemsApiAsync(bool isForce, plat::CancellationToken token) {
  // The local pointer keeps the service alive while the coroutine is suspended, whatever happens
  // to the member. The other slots do the same.
  const auto service = _shopInfoService;
  if (!service) throw std::logic_error("the shop page has no shop service");
  // Cleared before the fetch, so sprites cached earlier are gone even if the forced load then
  // fails.
  if (isForce && _tokenSpriteCache) _tokenSpriteCache->Clear();
  const ShopItemEntityList list = co_await service->GetShopInfoAsync(isForce, token);
  // A reply without a list counts as an empty shop: the steps below still run, so old cards go and
  // the frame and badge are renewed.
  std::vector<ShopItemEntity> items;
  if (list.List()) items = *list.List();
  InitializePageFrame();
  // Header, footer and cards change only once the new list has arrived, so a failed fetch leaves
  // the old page standing. The store calls below may suspend while the cards are empty, and a
  // product lookup by id finds nothing until the loop has refilled them.
  ShopListViewModel.clear();

  _isIapStoreInitialized = false;
  if (const auto manager = _iapPurchaseManager) {
    // The handlers go in before the receipts are settled, so that an outcome reported during that
    // step already has somewhere to go. The page has to set the three callbacks before the load.
    manager->SetIapProductCallback(OnIapPurchaseCompleteCallback, OnIapPurchaseFailedCallback,
                                   OnIapServerValidateFailedCallback);
    plat::Task<> pending = manager->ResolvePendingProductsAsync(token);
    co_await pending;
    plat::Task<bool> start = manager->InitializeAsync(items, token);
    // A store that answers false does not fail the load; its items are merely left out below. An
    // exception from the store, however, ends the load before any card is made.
    _isIapStoreInitialized = co_await start;
  }

  auto frame = std::make_shared<UICommonListFrameViewModel>();
  frame->DisplayType = CommonListType::Shop;
  frame->CreateTypeList = {CommonListType::Shop};
  for (const auto& entity : items) {
    if (!entity.ShopItem) continue;
    const ShopItem& item = *entity.ShopItem;
    // Other items skip these tests. With five valid items, two of them store items, and a store
    // that did not start, three cards result.
    if (item.iap) {
      if (!_isIapStoreInitialized || !_iapPurchaseManager) continue;
      if (_iapPurchaseManager->GetLocalizedPrice(ShopText(item.iapProductId)).empty()) continue;
    }
    ShopListViewModel.push_back(MakeCard(item));
  }
  frame->DisplayDataList = CommonListRows::Of(ShopListViewModel);
  // The frame is published only when complete. If something throws earlier, the field still holds
  // the previous frame.
  ListFrameViewModel = std::move(frame);

  // The badge is judged on the server's whole list, which includes store items that got no card
  // above.
  if (const auto footer = UIUtil::GetPageFooter()) footer->SetShopBadgeActive(ShopInfoUtil::HasTicketOrFreeShopItem(items));
}

// --- preview and purchases --------------------------------------------------------------------------

plat::Task<> UIShopMainViewModel::OnPrepareBuyingShopItemApiAsync(ShopItemId id, bool isUseTicket,
                                                                   plat::CancellationToken token) {
  const auto service = _shopInfoService;
  if (!service) throw std::logic_error("the shop page has no shop service");
  plat::Task<PrepareBuyingShopItemEntity> prepare = service->GetPrepareBuyingShopItemAsync(id, isUseTicket, token);
  const PrepareBuyingShopItemEntity entity = co_await prepare;
  const auto& result = entity.PrepareBuyingShopItemResult;
  // A reply without a result turns both flags false and yields no costs, so a purchasable state
  // from an earlier preview cannot linger. If the request throws, the flags stay as they were.
  IsBuyAbleSelectedItem = result && result->buyable;
  IsOnChain = result && result->paymentMethodValue() == EPaymentMethod::ON_CHAIN;
  const CostsContainer costs(result ? result->costs : std::nullopt);
  if (const auto alert = AlertZavoButtonDialogViewModel) {
    std::string content;
    if (result && result->reasons)
      for (const auto& reason : *result->reasons) {
        // The line break depends on the text gathered so far, so empty reasons at the start leave
        // no blank lines: "", "A" and "B" give two lines, A and B.
        if (!content.empty()) content += "\n";
        content += ShopText(reason);
      }
    alert->Content = std::move(content);
    // One UT cost that cannot be paid is enough to offer the button; a shortage of GT or NT alone
    // is not. The flag is written either way, so a later preview also switches the button off.
    bool buyZavo = false;
    for (const auto& cost : costs.GetCurrencyCosts())
      buyZavo = buyZavo || (cost && cost->typeValue() == ECostType::UT && !cost->payable);
    alert->IsShowBuyZavoButton = buyZavo;
  }
  if (const auto dialog = ShopBuyDialogViewModel) {
    // Only the first ticket cost is taken, hence the break. Without one, the dialog's two ticket
    // fields are left as they are.
    for (const auto& cost : costs.Costs()) {
      if (!cost || cost->typeValue() != ECostType::TICKET) continue;
      dialog->useTicket = cost->ticket;
      const auto amount = plat::Decimal::TryParse(ShopText(cost->amount));
      std::int32_t whole = 0;
      // Fractions are cut, not rounded, so "2.9" becomes 2. A value beyond 32 bits, such as
      // "3000000000", makes the conversion throw and ends as 0, as does text that does not parse.
      // An odd amount thus never fails the preview.
      try {
        whole = amount ? plat::Decimal::Truncate(*amount).ToInt32() : 0;
      } catch (const std::exception&) {
        whole = 0;
      }
      dialog->useTicketAmount = whole;
      break;
    }
  }
}

plat::Task<> UIShopMainViewModel::OnBuyShopItemApiAsync(ShopItemId id, plat::CancellationToken token) {
  const auto service = _shopInfoService;
  if (!service) throw std::logic_error("the shop page has no shop service");
  // The ticket choice comes from the card held by the buy dialog, not from the id, so the dialog
  // must hold the item being bought. Without a dialog or a card, no ticket is used. It is settled
  // before the request is sent.
  const auto card = ShopBuyDialogViewModel ? ShopBuyDialogViewModel->ShopDetailInfoViewModel : nullptr;
  const bool useTicket = card && card->CanUseTicket();
  plat::Task<BuyShopItemEntity> buy = service->GetBuyShopItemAsync(id, useTicket, token);
  const BuyShopItemEntity result = co_await buy;
  // A reply without a result ends the call quietly, and the cut-scene step is not run.
  if (!result.BuyShopItemResult) co_return;
  plat::Task<> data = SetRewardCutSceneDataAsync(BuyShopItemEntity(result.BuyShopItemResult), token);
  co_await data;
}

plat::Task<> UIShopMainViewModel::OnBuyAndOpenShopItemApiAsync(ShopItemId id, plat::CancellationToken token) {
  const auto service = _shopInfoService;
  if (!service) throw std::logic_error("the shop page has no shop service");
  // Same ticket rule as in the plain purchase; only the service call and the cut scene that
  // receives the result differ.
  const auto card = ShopBuyDialogViewModel ? ShopBuyDialogViewModel->ShopDetailInfoViewModel : nullptr;
  const bool useTicket = card && card->CanUseTicket();
  plat::Task<BuyAndOpenShopItemEntity> buy = service->GetBuyAndOpenShopItemAsync(id, useTicket, token);
  const BuyAndOpenShopItemEntity result = co_await buy;
  if (!result.BuyAndOpenShopItemResult) co_return;
  plat::Task<> data = SetBuyAndOpenCutSceneDataAsync(BuyAndOpenShopItemEntity(result.BuyAndOpenShopItemResult), token);
  co_await data;
}

namespace {

/// The store product of the first card of that id (empty when none).
std::string ShopProductOf(const std::vector<std::shared_ptr<UICommonShopListItemViewModel>>& cards, ShopItemId id) {
  // The search stops at the first matching id even if that card has no store product. Null cards
  // and cards without detail info are passed over.
  for (const auto& card : cards)
    if (card && card->DetailInfo && card->DetailInfo->Id == id) return card->DetailInfo->IapProductId;
  return {};
}

}  // namespace

plat::Task<> UIShopMainViewModel::OnBuyIapProductRequestAsync(ShopItemId id, plat::CancellationToken) {
  // The task ends once the request is handed over, so its completion says nothing about the
  // purchase. An unknown id, an empty product or a missing manager starts nothing and raises no
  // error.
  const std::string product = ShopProductOf(ShopListViewModel, id);
  if (!product.empty() && _iapPurchaseManager) _iapPurchaseManager->BuyProduct(product, false);
  co_return;
}

plat::Task<> UIShopMainViewModel::OnBuyAndOpenIapProductRequestAsync(ShopItemId id, plat::CancellationToken) {
  const std::string product = ShopProductOf(ShopListViewModel, id);
  // The flag is the only difference from the plain store purchase: true asks for buy-and-open.
  if (!product.empty() && _iapPurchaseManager) _iapPurchaseManager->BuyProduct(product, true);
  co_return;
}

// --- on-chain payment -------------------------------------------------------------------------------

plat::Task<> UIShopMainViewModel::OnBuyShopItemOnChainApiAsync(ShopItemId id, plat::CancellationToken token) {
  const auto service = _shopInfoService;
  if (!service) throw std::logic_error("the shop page has no shop service");
  // Dropped before the fetch, so that if the fetch fails or brings no arguments, the pay slot
  // cannot send the payment of an earlier item.
  PayRequest.reset();
  plat::Task<OnChainPayArgumentsEntity> fetch = service->GetBuyShopItemOnChainAsync(id, token);
  const OnChainPayArgumentsEntity entity = co_await fetch;
  if (!entity.OnChainPayArguments) throw std::runtime_error("the server sent no payment for the shop item");
  // Inside the class the plain name means the field, which hides the type, so the type needs its
  // full qualification.
  PayRequest = ::nerolu::PayRequest(*entity.OnChainPayArguments, EContractKind::SHOP_SERVICE);
}

plat::Task<std::string> UIShopMainViewModel::OnBuyShopItemOnChainPayApiAsync(plat::CancellationToken token) {
  if (!PayRequest) co_return std::string("No payment is under way.");
  ::nerolu::PayRequest request = *PayRequest;
  std::string error;
  try {
    // What is moved into the wallet call is the local copy; the field keeps its value while the
    // call is suspended.
    plat::Task<SendSpendingTokenReply> pay = LocalUserWalletUtil::PayAsync(std::move(request), std::nullopt, token);
    const SendSpendingTokenReply reply = co_await pay;
    error = reply.ErrorMessage.value_or(std::string());
  } catch (const plat::OperationCanceledException&) {
    // A cancellation is passed on instead of becoming an error text. The payment is dropped first,
    // so another try has to fetch a new one.
    PayRequest.reset();
    throw;
  } catch (const std::exception& e) {
    // No wallet service (the game play has ended): the dialog shows why.
    error = e.what();
  }
  // Cleared only once the wallet has answered: until then the payment in flight is the held one.
  PayRequest.reset();
  co_return error;
}

// --- header and promotion ---------------------------------------------------------------------------

plat::Task<> UIShopMainViewModel::OnGetHeaderInfoApiAsync(plat::CancellationToken token) {
  // The flag works once: it is read and cleared before the first await, so it covers this refresh
  // alone, and a refresh that fails uses it up too.
  const bool suppress = _suppressNextHeaderInfoLoading;
  _suppressNextHeaderInfoLoading = false;
  if (suppress) UIUtil::SetLoadingDisplayEnable(false);
  // The overlay's display comes back on every exit.
  struct DisplayBack {
    // Holds whether this call switched the display off. An ordinary refresh carries false here, so
    // its end does not switch on a display that something else had turned off.
    bool on;
    ~DisplayBack() {
      if (on) UIUtil::SetLoadingDisplayEnable(true);
    }
  } back{suppress};
  const auto service = _pageCommonInfoService;
  // Without the service the header keeps its present balances. The guard above still restores the
  // display on this path.
  if (!service) co_return;
  // The platform has no reachability of its own: a headless device is always online.
  const auto domain = co_await service->GetPageCommonInfoAsync(true, token);
  if (PageHeaderViewModel && domain) PageHeaderViewModel->SetBalance(domain->BalanceEntity());
}

plat::Task<bool> UIShopMainViewModel::IsShopPromotionPlayedAsync(plat::CancellationToken token) {
  // The local holds the lock until the coroutine ends. Even this query needs it, because reading a
  // damaged file also puts a default record into the shared model.
  auto lock = co_await SaveFileLocks::LockAsync(SavaDataConst::ShopPromotionSaveFileName, token);
  const auto record = co_await ShopReadPromotionAsync(token);
  co_return record->IsPromotionPlayed;
}

plat::Task<> UIShopMainViewModel::SaveShopPromotionPlayedAsync(plat::CancellationToken token) {
  // One lock spans read, change and write, so another holder of this file's lock cannot save in
  // between and have its change overwritten.
  auto lock = co_await SaveFileLocks::LockAsync(SavaDataConst::ShopPromotionSaveFileName, token);
  const auto record = co_await ShopReadPromotionAsync(token);
  // The write request is given no record of its own, so the flag has to be set before it runs.
  // Saving again when the flag is already true changes nothing in the record.
  record->IsPromotionPlayed = true;
  auto write = std::make_shared<ShopPromotionDataWriteApi>();
  plat::Task<> writing = kiv::KivDataApi::ExecuteAsync(write, token);
  co_await writing;
}

std::int32_t UIShopMainViewModel::DecimalPlacesOf(const std::optional<std::string>& text) {
  if (!text) return 0;
  // Counts characters without checking that they are digits, and trailing zeros count: "12.50" has
  // 5 characters and its point at index 2, so 5 - 2 - 1 = 2. "3." gives 0.
  const auto point = text->find('.');
  return point == std::string::npos ? 0 : static_cast<std::int32_t>(text->size() - point - 1);
}

void UIShopMainViewModel::ClearPurchaseCaches(bool tickets) {
  // Clearing loads nothing by itself: the cards on show stay until the next list load. A missing
  // service is skipped, and the ticket list is cleared only when the caller asks for it.
  if (_pageCommonInfoService) _pageCommonInfoService->ClearInventoryStatsCache();
  if (_shopInfoService) _shopInfoService->ClearShopItemEntityListCache();
  if (tickets && _ticketInfoService) _ticketInfoService->ClearTicketEntityListCache();
}

}  // namespace nerolu
