/*
 * Picks the online or offline view model for the market page, fills it with the shared services
 * and view models, and carries out the page's slots. After a purchase on the site, a fetch slot
 * loads the owned list, asks the server for the one object and hands its picture to the rewards
 * cut scene. The payment slot turns the wallet's reply or failure into a text that the page can
 * show. Objects should come from Create, since the constructor leaves the injected pointers empty,
 * and WebViewUrl has a value only after LoadAsync.
 */
#include "game/pages/shop/market/UIMarketMainViewModel.h"

#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/page/change/PageChanger.h"
#include "game/app/env/EnvUtil.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/pages/shop/market/UIMarketTestMainViewModel.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/di/Container.h"

namespace nerolu {

namespace {

/// The rewards cut scene shows `imageUrl` as an object of `mode`.
void MarketShowReward(UIRewardsCutSceneViewModel* scene, std::string imageUrl, UIRewardsCutSceneDisplayMode mode) {
  // Without a cut scene the reward is dropped silently. An empty address still replaces the
  // picture, so the one of an earlier reward does not stay.
  if (!scene) return;
  scene->UrlImageData = std::make_shared<UIUrlImageViewModel>(std::move(imageUrl), kiv::PageChanger::PageLifeTimeHandle());
  scene->DisplayMode = mode;
}

}  // namespace

std::shared_ptr<UIMarketMainViewModel> UIMarketMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIMarketMainViewModel> viewModel;
  // The choice is made once, at creation: a later change of the connection does not swap the class
  // of a living view model.
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UIMarketMainViewModel>();
  else
    viewModel = std::make_shared<UIMarketTestMainViewModel>();
  // Inject is not virtual, so the offline object gets the same pointers as the online one.
  viewModel->Inject(resolver);
  return viewModel;
}

UIMarketMainViewModel::UIMarketMainViewModel() = default;
UIMarketMainViewModel::~UIMarketMainViewModel() = default;

void UIMarketMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  // The slots test the pointers they use, so one that is left empty here skips its step instead of
  // stopping the page.
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  RewardsCutSceneViewModel = resolver.TryResolve<UIRewardsCutSceneViewModel>();
  MarketConfirmationDialogViewModel = resolver.TryResolve<UIMarketConfirmationDialogViewModel>();
  MarketPurchaseDialogViewModel = resolver.TryResolve<UIMarketPurchaseDialogViewModel>();
  PageCommonInfoService = resolver.TryResolve<::nerolu::PageCommonInfoService>();
  TackleInfoService = resolver.TryResolve<::nerolu::TackleInfoService>();
  TackleBoxInfoService = resolver.TryResolve<::nerolu::TackleBoxInfoService>();
  ItemInfoService = resolver.TryResolve<::nerolu::ItemInfoService>();
}

void UIMarketMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = false;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::Market;
}

void UIMarketMainViewModel::InitializePageHeaderViewModel() {
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
}

plat::Task<> UIMarketMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken) {
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();
  WebViewUrl = EnvUtil::GetMarketUrl();
  co_return;
}

plat::Task<> UIMarketMainViewModel::OnGetHeaderInfoApiAsync(plat::CancellationToken token) {
  // The local shared pointer keeps the service alive across the awaits, even if the member changes
  // meanwhile.
  const auto service = PageCommonInfoService;
  if (!service) co_return;
  (void)co_await service->GetInventoryStatsAsync(true, token);
  (void)co_await service->GetPageCommonInfoAsync(true, token);
  // Read after both awaits, so that the header gets the balance just fetched. Without a header or
  // a domain object the shown balances stay as they were.
  if (PageHeaderViewModel && service->Domain()) PageHeaderViewModel->SetBalance(service->Domain()->BalanceEntity());
}

plat::Task<> UIMarketMainViewModel::OnGetTackleApiAsync(std::string id, plat::CancellationToken token) {
  const auto service = TackleInfoService;
  if (!service) co_return;
  (void)co_await service->GetTackleInfoAsync(false, token);
  // The list has to be loaded by now, because the single object is added to it or updated in it.
  // An exception from either call leaves before the cut scene is touched.
  plat::Task<TackleEntity> fetch = service->AddOrUpdateTackleApiAsync(TackleId(std::move(id)), token);
  const TackleEntity tackle = co_await fetch;
  // A missing record and a missing address both end as an empty string.
  std::string image = tackle.Tackle ? tackle.Tackle->imageUrl.value_or(std::string()) : std::string();
  MarketShowReward(RewardsCutSceneViewModel.get(), std::move(image), UIRewardsCutSceneDisplayMode::Tackle);
}

plat::Task<> UIMarketMainViewModel::OnGetTackleBoxApiAsync(std::string id, plat::CancellationToken token) {
  const auto service = TackleBoxInfoService;
  if (!service) co_return;
  (void)co_await service->GetTackleBoxInfoAsync(false, token);
  // Same order as for a tackle: the list, then the one box, then the cut scene.
  plat::Task<TackleBoxEntity> fetch = service->AddOrUpdateTackleBoxApiAsync(TackleBoxId(std::move(id)), token);
  const TackleBoxEntity box = co_await fetch;
  std::string image = box.TackleBox ? box.TackleBox->imageUrl.value_or(std::string()) : std::string();
  MarketShowReward(RewardsCutSceneViewModel.get(), std::move(image), UIRewardsCutSceneDisplayMode::TackleBox);
}

plat::Task<> UIMarketMainViewModel::OnGetOtherItemApiAsync(std::string id, plat::CancellationToken token) {
  const auto service = ItemInfoService;
  if (!service) co_return;
  (void)co_await service->GetItemInfoAsync(false, token);
  plat::Task<ItemEntity> fetch = service->AddOrUpdateItemApiAsync(ItemId(std::move(id)), token);
  const ItemEntity item = co_await fetch;
  // An item's picture address sits on its master record, one level deeper than a tackle's, so both
  // pointers are tested before it is read.
  std::string image = item.Item && item.Item->itemMaster ? item.Item->itemMaster->imageUrl.value_or(std::string())
                                                         : std::string();
  MarketShowReward(RewardsCutSceneViewModel.get(), std::move(image), UIRewardsCutSceneDisplayMode::Squid);
}

plat::Task<std::string> UIMarketMainViewModel::OnBuyMarketItemOnChainPayApiAsync(::nerolu::PayRequest request,
                                                                                 plat::CancellationToken token) {
  // Cleared before the first await, so the page holds no pending payment while the wallet works,
  // and neither a failure nor a cancellation brings it back. The payment goes on with the
  // parameter, which is separate from the member. Inside the class the plain name PayRequest means
  // this member, hence ::nerolu::PayRequest for the type.
  PayRequest.reset();
  std::string error;
  try {
    plat::Task<SendSpendingTokenReply> pay = LocalUserWalletUtil::PayAsync(std::move(request), std::nullopt, token);
    const SendSpendingTokenReply reply = co_await pay;
    error = reply.ErrorMessage.value_or(std::string());
  } catch (const plat::OperationCanceledException&) {
    // Cancellation is not a payment failure: it is handled ahead of the general handler so that it
    // reaches the caller and does not become an error text.
    throw;
  } catch (const std::exception& e) {
    // No wallet service (the game play has ended): the dialog shows why.
    error = e.what();
  }
  co_return error;
}

}  // namespace nerolu
