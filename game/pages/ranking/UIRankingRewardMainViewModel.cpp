// The ranking reward page's loads: the season with its prize tabs, and one tab's prize rows.

#include "game/pages/ranking/UIRankingRewardMainViewModel.h"

#include <stdexcept>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "game/app/env/EnvUtil.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/pages/ranking/UIRankingRewardTestMainViewModel.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/RankingRecords.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "game/ui/card/ranking/UIRankingRewardContentPart.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/numeric/NumberParse.h"

namespace nerolu {

// The online state is read once, here, so a page keeps the class it started with even if that
// state changes later. Inject runs before the return, so callers get a model whose services are
// already looked up.
std::shared_ptr<UIRankingRewardMainViewModel> UIRankingRewardMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIRankingRewardMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UIRankingRewardMainViewModel>();
  else
    viewModel = std::make_shared<UIRankingRewardTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

UIRankingRewardMainViewModel::UIRankingRewardMainViewModel() = default;
UIRankingRewardMainViewModel::~UIRankingRewardMainViewModel() = default;

// Whatever the resolver can't supply stays null, and the loads allow for that: LoadAsync skips a
// missing footer or header, and both service loads return early without a service.
void UIRankingRewardMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  _rankingInfoService = resolver.TryResolve<RankingInfoService>();
}

ETokenType UIRankingRewardMainViewModel::ConvertTokenType(EYieldType type) {
  switch (type) {
    case EYieldType::GT:
      return ETokenType::GT;
    case EYieldType::UT:
      return ETokenType::UT;
    case EYieldType::NT:
      return ETokenType::NT;
    case EYieldType::NUM:
      return ETokenType::NUM;
    case EYieldType::ITEM:
      // Callers must branch on ITEM first, as the prize load does; reaching this case through a
      // yield would abort the whole load.
      throw std::out_of_range("tokenType: an item reward has no token");
    default:
      return ETokenType::GT;
  }
}

// False while IsRankingTerm is false, so a page that never had a running season doesn't count as
// over. The end instant itself is already over, the exact opposite of the test that sets
// IsRankingTerm.
bool UIRankingRewardMainViewModel::IsSeasonOver() const { return IsRankingTerm && plat::DateTime::UtcNow() >= EndUtcDate; }

plat::Task<> UIRankingRewardMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  if (PageFooterViewModel) {
    PageFooterViewModel->IsAutoClearCallback = true;
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
  }
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
  plat::Task<> season = OnGetCurrentRankingSeasonApiAsync(token);
  co_await season;
  // The season load has just decided this flag, so it has to finish before the prizes are
  // considered.
  if (!IsRankingTerm) co_return;
  std::optional<std::uint64_t> first;
  // Picks the prizes that match the tab in front. With overall prizes that is the tab for all, so
  // the id stays empty; otherwise tabs for zavo 7 and 9 give 7. With neither, the id is empty as
  // well and the overall prizes are requested.
  if (!HasOverallPrizes && !ZavoTabButtonViewList.empty()) first = ZavoTabButtonViewList.front()->Id;
  plat::Task<> prizes = OnGetCurrentRankingSeasonPrizesApiAsync(first, token);
  co_await prizes;
}

plat::Task<> UIRankingRewardMainViewModel::OnGetCurrentRankingSeasonApiAsync(plat::CancellationToken token) {
  // The local copy keeps the service alive across the await. The coroutine holds no such reference
  // to this view model, so the caller must keep it alive until the task is done.
  const auto service = _rankingInfoService;
  if (!service) co_return;
  const RankingSeasonEntity entity = co_await service->LoadCurrentRankingSeasonAsync(token);
  const auto season = entity.RankingSeason;
  // Cleared before the season is looked at, so a reload that finds none turns the page out of
  // term. Name, dates and tabs then keep their former values and mean nothing while the flag is
  // false.
  IsRankingTerm = false;
  if (!season) co_return;
  SeasonName = season->name.value_or(std::string());
  // Kept in UTC because it is compared with UtcNow here and in IsSeasonOver; the converted
  // StartDate and EndDate are for local time and must not enter those comparisons.
  EndUtcDate = season->termUntilDateTime();
  StartDate = EnvUtil::ConvertUtcToLocal(season->termSinceDateTime());
  EndDate = EnvUtil::ConvertUtcToLocal(EndUtcDate);
  HasOverallPrizes = season->hasOverallPrizes;
  IsRankingTerm = plat::DateTime::UtcNow() < EndUtcDate;

  std::vector<std::shared_ptr<UIZavoTabButtonViewModel>> tabs;
  if (HasOverallPrizes) {
    // This tab goes in front and is given no zavo id or picture. LoadAsync relies on that place
    // when it starts with the overall prizes.
    auto all = std::make_shared<UIZavoTabButtonViewModel>();
    all->IsAll = true;
    tabs.push_back(std::move(all));
  }
  if (season->prizeTargets)
    for (const auto& target : *season->prizeTargets) {
      if (!target) continue;
      // A missing id and one that doesn't parse end the same way: "12" makes a tab for zavo 12,
      // while "abc" or no id is logged and skipped, and the remaining targets still get theirs.
      const auto id = target->id ? plat::TryParse<std::uint64_t>(*target->id) : std::nullopt;
      if (!id) {
        plat::Debug::LogWarning("ranking reward: the prize target \"" + target->id.value_or(std::string()) +
                                "\" has no zavo id; it gets no tab");
        continue;
      }
      auto tab = std::make_shared<UIZavoTabButtonViewModel>();
      tab->Id = *id;
      tab->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(target->smallImageUrl.value_or(std::string()));
      tab->IsEnableBackClick = true;
      tab->IsAll = false;
      tab->IsEnableSelect = true;
      tabs.push_back(std::move(tab));
    }
  // The new list replaces the old one in a single step, so a reload never appends to the tabs of
  // an earlier one.
  ZavoTabButtonViewList = std::move(tabs);
  ZavoTabButtonListViewModel.clear();
  auto frame = std::make_shared<UICommonListFrameViewModel>();
  frame->DisplayType = CommonListType::ZavoTabButton;
  frame->CreateTypeList = {CommonListType::ZavoTabButton};
  // The list frame gets button models of its own, in the same order as ZavoTabButtonViewList. Only
  // the picture model is taken over from the tab, so setting another field on one button doesn't
  // change its counterpart.
  for (const auto& tab : ZavoTabButtonViewList) {
    auto entry = std::make_shared<UICommonZavoTabButtonListItemViewModel>();
    auto button = std::make_shared<UIZavoTabButtonViewModel>();
    button->Id = tab->Id;
    button->UrlImageViewModel = tab->UrlImageViewModel;
    button->IsAll = tab->IsAll;
    button->IsEnableSelect = true;
    button->IsEnableBackClick = true;
    entry->ZavoTabButton = std::move(button);
    ZavoTabButtonListViewModel.push_back(std::move(entry));
  }
  frame->DisplayDataList = CommonListRows::Of(ZavoTabButtonListViewModel);
  ListFrameZavoTabButtonViewModel = std::move(frame);
}

// Rows are cleared only after the service has answered, so the former rows stay during the wait
// and also when the call fails. No await lies between clearing and refilling, which keeps the rows
// of two overlapping calls from mixing.
plat::Task<> UIRankingRewardMainViewModel::OnGetCurrentRankingSeasonPrizesApiAsync(std::optional<std::uint64_t> zavoId,
                                                                                   plat::CancellationToken token) {
  const auto service = _rankingInfoService;
  if (!service) co_return;
  const RankingSeasonPrizesEntity entity = co_await service->LoadCurrentRankingSeasonPrizesAsync(false, zavoId, token);
  RankingRewardContentViewModelList.clear();
  for (const auto& prize : entity.RankingSeasonPrizes) {
    if (!prize) continue;
    auto row = std::make_shared<UIRankingRewardContentViewModel>();
    if (prize->yields)
      for (const auto& yield : *prize->yields) {
        if (!yield) continue;
        auto part = std::make_shared<UIRankingRewardContentPartViewModel>();
        part->Value = yield->displayText.value_or(std::string());
        // Items are split off here because ConvertTokenType throws for them. Each part ends up
        // with either a picture model or a token model, not both.
        if (yield->typeValue() == EYieldType::ITEM) {
          const auto& item = yield->item;
          // A yield without an item, a master or an image address still gets a picture model, made
          // with an empty string, so its display text keeps its place in the row.
          const std::string url = item && item->itemMaster ? item->itemMaster->imageUrl.value_or(std::string()) : std::string();
          part->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(url);
        } else {
          part->TokenImgViewModel = std::make_shared<UITokenImgViewModel>(ConvertTokenType(yield->typeValue()));
        }
        row->RankingRewardContentPartViewModelList.push_back(std::move(part));
      }
    // Equal bounds fill SingleRank and leave RankRange alone; different ones do the reverse. Ranks
    // 1 and 1 give the single rank 1, while a minimum of 4 and a maximum of 10 give "4-10".
    if (prize->maxRank == prize->minRank)
      row->SingleRank = prize->maxRank;
    else
      row->RankRange = std::to_string(prize->minRank) + "-" + std::to_string(prize->maxRank);
    RankingRewardContentViewModelList.push_back(std::move(row));
  }
}

}  // namespace nerolu
