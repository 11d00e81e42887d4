/*
 * Loads one finished game for the result page by awaiting a fixed chain of steps and then copying
 * the finish result into display fields. Create picks the class and gives it its services, and
 * LoadAsync drives the rest. The steps share state through members: the rate step leaves its
 * figure in _usdRateUt, SetResultData leaves the points in ZavoPointIconAndValueViewModel, and
 * LoadAsync combines both into UsdValue last. A step that lacks its service or gets no usable
 * answer returns early, so the steps after it still run.
 */
#include "game/ingame/result/UIInGameResultMainViewModel.h"

#include <string>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/page/parameter/IPageParameter.h"
#include "game/app/pages/UIInGameResultPageParameter.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/ingame/result/InGameResultTexts.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/FishingRecords.h"
#include "game/protocol/WalletOperations.h"
#include "game/ui/controls/display/UsdEquivalentText.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"

namespace nerolu {

namespace {

/// Runs the operation; true when it succeeded and stored a result.
template <class Api>
plat::Task<bool> RunResultPageOperation(std::shared_ptr<Api> api, plat::CancellationToken token) {
  // The api pointer is taken by value, so this coroutine keeps the object alive while suspended;
  // the caller holds its own copy to read the result afterwards.
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
  co_await run;
  // Callers dereference GetResult() right after a true, so a success that stored no result has to
  // count as a failure.
  co_return api->ResultType() == kiv::DataApiResultType::Success && api->GetResult() != nullptr;
}

}  // namespace

std::shared_ptr<UIInGameResultMainViewModel> UIInGameResultMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIInGameResultMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UIInGameResultMainViewModel>();
  else
    viewModel = std::make_shared<UIInGameResultTestMainViewModel>();
  // Inject is not virtual and fills members of the base, so both classes get their services by
  // this one call.
  viewModel->Inject(resolver);
  return viewModel;
}

UIInGameResultMainViewModel::UIInGameResultMainViewModel() = default;
UIInGameResultMainViewModel::~UIInGameResultMainViewModel() = default;

void UIInGameResultMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  // The members bear the names of their types, so inside the class the bare name finds the member;
  // the ::nerolu:: prefix is what reaches the type.
  PageCommonInfoService = resolver.TryResolve<::nerolu::PageCommonInfoService>();
  DeckInfoService = resolver.TryResolve<::nerolu::DeckInfoService>();
  TackleInfoService = resolver.TryResolve<::nerolu::TackleInfoService>();
  LocalUserDataRepository = resolver.TryResolve<::nerolu::LocalUserDataRepository>();
  ItemInfoService = resolver.TryResolve<::nerolu::ItemInfoService>();
  RecipeInfoService = resolver.TryResolve<::nerolu::RecipeInfoService>();
  WhaleInfoService = resolver.TryResolve<::nerolu::WhaleInfoService>();
  RankingInfoService = resolver.TryResolve<::nerolu::RankingInfoService>();
  LandInfoService = resolver.TryResolve<::nerolu::LandInfoService>();
}

// Each service is tested on its own, so a missing one does not stop the others from being cleared.
// The page-common data is not handled here: OnGetMeApiAsync resets its cache time just before
// reading it.
void UIInGameResultMainViewModel::ClearGameCaches() {
  if (DeckInfoService) DeckInfoService->ClearCache();
  if (TackleInfoService) {
    TackleInfoService->ClearTackleInfoCache();
    TackleInfoService->ClearMintableTackleCache();
  }
  if (ItemInfoService) ItemInfoService->ClearItemEntityListCache();
  if (RecipeInfoService) RecipeInfoService->ClearCache();
  if (WhaleInfoService) {
    WhaleInfoService->ClearHistoryCache();
    WhaleInfoService->ClearHistoryWhalesCache();
    WhaleInfoService->ClearSplashesCache();
    WhaleInfoService->ClearInfoCache();
  }
  if (LandInfoService) LandInfoService->ClearCache();
  if (RankingInfoService) {
    RankingInfoService->ClearCurrentRankingSeasonCache();
    RankingInfoService->ClearCurrentRankingSeasonResultsCache();
  }
}

plat::Task<> UIInGameResultMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken token) {
  // Comes before the first co_await, so a load that is cancelled or throws later has already
  // dropped the old data.
  ClearGameCaches();
  std::shared_ptr<kiv::IPageParameter> page;
  // any_cast matches the exact stored type and does not convert a pointer to a derived class into
  // one to its base, so both forms are tried. Given the address of the any, it yields null on a
  // mismatch instead of throwing; an empty parameter leaves page null.
  if (const auto* held = std::any_cast<std::shared_ptr<kiv::IPageParameter>>(&parameter)) page = *held;
  else if (const auto* direct = std::any_cast<std::shared_ptr<UIInGameResultPageParameter>>(&parameter)) page = *direct;
  // A null page or a parameter of another type fails this cast and leaves Parameter as it was.
  if (const auto result = std::dynamic_pointer_cast<UIInGameResultPageParameter>(page))
    Parameter = result->FinishGameApiResult;

  plat::Task<> rates = OnGetUsdAutoRatesAsync(token);
  co_await rates;
  plat::Task<> me = OnGetMeApiAsync(token);
  co_await me;
  plat::Task<> invitation = OnGetInvitationUrlAsync(token);
  co_await invitation;

  SetResultData();
  // Must follow SetResultData, which creates the view model that ZavoPoints reads; on a first load
  // the points would otherwise still be 0 here.
  UsdValue = UsdEquivalentText::CalcUtUsdValue(ZavoPoints(), _usdRateUt);
}

plat::Task<> UIInGameResultMainViewModel::OnGetUsdAutoRatesAsync(plat::CancellationToken token) {
  // Cleared first, so a repeated load whose call fails does not go on using the previous rate.
  _usdRateUt.reset();
  auto api = std::make_shared<GetUsdAutoRatesGraphQLApi>();
  plat::Task<bool> run = RunResultPageOperation(api, token);
  const bool ok = co_await run;
  if (!ok || !api->GetResult()->usdAutoRates || !api->GetResult()->usdAutoRates->ut) co_return;
  const std::optional<plat::Decimal> rate =
      plat::Decimal::TryParse(*api->GetResult()->usdAutoRates->ut);
  // A text that parses can still be refused: "0.25" is stored, while "0" and "-1" leave the rate
  // empty.
  if (rate && *rate > plat::Decimal()) _usdRateUt = rate;
}

plat::Task<> UIInGameResultMainViewModel::OnGetMeApiAsync(plat::CancellationToken token) {
  const auto service = PageCommonInfoService;
  if (!service) co_return;
  service->ForceEnablePageCommonInfoCache();
  service->ResetPageCommonInfoCacheTime();
  plat::Task<std::shared_ptr<PageCommonInfoDomain>> read = service->GetPageCommonInfoAsync(false, token).AsTask();
  const std::shared_ptr<PageCommonInfoDomain> domain = co_await read;
  // Without a domain, or without a player in it below, the name, community and icon keep their
  // former values.
  if (!domain) co_return;
  const auto& me = domain->MyselfEntity().Myself;
  if (!me) co_return;
  PlayerIconBtnViewModel = std::make_shared<UIPlayerIconBtnViewModel>();
  // A missing avatar or image URL becomes an empty string, so the picture's view model exists
  // whenever the player is known.
  PlayerIconBtnViewModel->UrlImageViewModel =
      std::make_shared<UIUrlImageViewModel>(me->avatar && me->avatar->imageUrl ? *me->avatar->imageUrl : std::string());
  UserName = me->name.value_or(std::string());
  CommunityName = me->userGroup && me->userGroup->name ? *me->userGroup->name : std::string();
}

plat::Task<> UIInGameResultMainViewModel::OnGetInvitationUrlAsync(plat::CancellationToken token) {
  // Dropped before the call, so each early exit below leaves no link rather than an older one.
  InvitationUrl.reset();
  auto api = std::make_shared<GetMeGraphQLApi>();
  plat::Task<bool> run = RunResultPageOperation(api, token);
  const bool ok = co_await run;
  if (!ok) co_return;
  const auto& me = api->GetResult()->me;
  if (me && me->invitationCode && me->invitationCode->url) InvitationUrl = *me->invitationCode->url;
}

void UIInGameResultMainViewModel::SetResultData() {
  // A borrowed pointer into Parameter, which must not be replaced while this method runs; there is
  // no suspension in it that would let other code do so.
  const GameFinishResult* finish = Parameter ? Parameter->finishGame.get() : nullptr;
  if (!finish) return;
  TotalWeight = finish->totalWeight.value_or(std::string());
  PlayTime = InGameResultTexts::PlayTimeText(finish->playSeconds);
  ZavoPointIconAndValueViewModel = std::make_shared<UIPointIconAndValueViewModel>();
  // A malformed amount throws here or at the energy below. The exception passes through LoadAsync,
  // so the fields set further down and UsdValue are not updated by that load.
  ZavoPointIconAndValueViewModel->Value = FinishZavoPoints(*finish);
  EnergyPointIconAndValueViewModel = std::make_shared<UIPointIconAndValueViewModel>();
  // The amount arrives negated: 30 spent is shown as -30.
  EnergyPointIconAndValueViewModel->Value = FinishSpentEnergy(*finish);
  GameId = finish->gameId.value_or(std::string());
  IsTurbo = finish->turbo;
  ResultContentViewModelList = BuildResultContents(*finish);
  // The page's outcome as the player reads it, for the log.
  std::size_t hits = 0;
  std::size_t caught = 0;
  // Null entries are counted in neither figure: a list of SUCCESS, null and MISS logs 2 hits, 1
  // caught.
  if (finish->hits) {
    for (const auto& hit : *finish->hits) {
      if (!hit) continue;
      ++hits;
      if (hit->resultValue() == EGameFinishResultHitResult::SUCCESS) ++caught;
    }
  }
  plat::Debug::Log("game result " + GameId + ": " + std::to_string(hits) + " hits, " + std::to_string(caught) +
                   " caught, " + ZavoPointIconAndValueViewModel->Value.ToString() + " points" +
                   (IsTurbo ? " (turbo)" : ""));
}

// Reads the value already shown on the page instead of parsing the finish result again.
plat::Decimal UIInGameResultMainViewModel::ZavoPoints() const noexcept {
  return ZavoPointIconAndValueViewModel ? ZavoPointIconAndValueViewModel->Value : plat::Decimal::Zero;
}

}  // namespace nerolu
