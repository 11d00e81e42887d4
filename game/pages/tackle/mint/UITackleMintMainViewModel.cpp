/*
 * Drives the mint page's data from opening to finished mint. Loading presets the left parent,
 * fetches the tackles into AllTackleDataList and shows them as rows of two; each later filtering
 * starts again from that full list, so a card dropped for one choice can return for the next. The
 * preview of a pair writes the costs, the permission and the popup text, and the mint reads the
 * previewed squid cost to decide whether the item cache must go. The calls therefore belong in the
 * order load, filter, preview, mint, with the same pair in the last two.
 */
#include "game/pages/tackle/mint/UITackleMintMainViewModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/pages/tackle/mint/UITackleMintTestMainViewModel.h"
#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/pages/tackle/params/UITackleMintPageParameter.h"
#include "game/protocol/CostsContainer.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleBoxOperations.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/di/Container.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/numeric/Exceptions.h"
#include "platform/time/DateTime.h"

namespace nerolu {

std::shared_ptr<UITackleMintMainViewModel> UITackleMintMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UITackleMintMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UITackleMintMainViewModel>();
  else
    viewModel = std::make_shared<UITackleMintTestMainViewModel>();
  // Services come in after construction, through one call for both kinds, so the offline twin gets
  // the same members as the online model.
  viewModel->Inject(resolver);
  return viewModel;
}

// Both slots start with a blank card rather than null, which is why the methods below read a
// slot's TackleId without a null check.
UITackleMintMainViewModel::UITackleMintMainViewModel()
    : LeftTackleDetailInfoViewModel(std::make_shared<UITackleDetailInfoViewModel>()),
      RightTackleDetailInfoViewModel(std::make_shared<UITackleDetailInfoViewModel>()) {}

UITackleMintMainViewModel::~UITackleMintMainViewModel() = default;

// A type that TryResolve cannot supply leaves its member null; the footer, header, list frame and
// alert are therefore checked before use below.
void UITackleMintMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  ListFrameViewModel = resolver.TryResolve<UICommonListFrameViewModel>();
  AlertZavoButtonDialogViewModel = resolver.TryResolve<UIAlertZavoButtonDialogViewModel>();
  PageCommonInfoService = resolver.TryResolve<::nerolu::PageCommonInfoService>();
  DeckInfoService = resolver.TryResolve<::nerolu::DeckInfoService>();
  TackleInfoService = resolver.TryResolve<::nerolu::TackleInfoService>();
  _tackleBoxInfoService = resolver.TryResolve<::nerolu::TackleBoxInfoService>();
  _itemInfoService = resolver.TryResolve<::nerolu::ItemInfoService>();
}

namespace {

// Gives an empty text while no localization system exists, so a preview can be built without one;
// the words are then missing from the popup.
std::string MintVmText(const char* table, std::string_view key) {
  if (!plat::LocalizationSystem::CurrentOrNull()) return {};
  return kiv::KivLocalize::Str(table, key);
}

std::string MintVmCommonText(std::string_view key) {
  if (!plat::LocalizationSystem::CurrentOrNull()) return {};
  return kiv::KivLocalize::CommonStr(key);
}

/// Neither empty nor "-1".
bool MintVmIdValid(const TackleId& id) { return id.Value && !id.Value->empty() && *id.Value != "-1"; }

TackleId MintVmCardId(const UICommonTackleListItemViewModel::ListData& entry) {
  return entry.DetailInfo ? entry.DetailInfo->TackleId : TackleId();
}

/// Drops the first entry with that id (a parent the reload did not return drops nothing).
void MintVmRemoveOne(std::vector<UICommonTackleListItemViewModel::ListData>& entries, const TackleId& id) {
  const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return MintVmCardId(e) == id; });
  if (it != entries.end()) entries.erase(it);
}

// Also drops entries without details, whatever the predicate says, so each predicate can take its
// card by reference and no entry left over has a null DetailInfo.
template <class Drop>
void MintVmRemoveIf(std::vector<UICommonTackleListItemViewModel::ListData>& entries, Drop drop) {
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const auto& e) { return !e.DetailInfo || drop(*e.DetailInfo); }),
                entries.end());
}

/// The server's amount text as a 32-bit float, truncated; a text that is no number gives 0.
std::int32_t MintVmSquidCount(const std::optional<std::string>& amount) {
  if (!amount || amount->empty()) return 0;
  char* end = nullptr;
  // strtof stops at the first character it cannot use: "12.9" ends as 12, "7x" as 7, and "x7" as 0
  // because end has not moved. A float holds every whole number exactly only up to 16777216;
  // larger amounts may be rounded.
  const float value = std::strtof(amount->c_str(), &end);
  if (end == amount->c_str() || !std::isfinite(value)) return 0;
  // The limit becomes 2147483648 as a float, one above the largest int32, so the test must be >=:
  // casting that value or more is undefined behaviour. A text such as "3e9" ends at 2147483647.
  if (value >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (value <= static_cast<float>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::string MintVmRarityOfCard(const std::shared_ptr<UITackleDetailInfoViewModel>& card) {
  return card && card->RaritySymbolViewModel ? card->RaritySymbolViewModel->RarityType : std::string();
}

}  // namespace

std::string UITackleMintMainViewModel::GetStarsForRarity(const std::string& rarity) {
  const auto& names = EnumTraits<ETackleRarity>::names;
  const auto it = std::find(std::begin(names), std::end(names), rarity);
  if (it == std::end(names)) throw plat::ArgumentException("not a tackle rarity: \"" + rarity + "\"");
  const auto position = static_cast<std::size_t>(std::distance(std::begin(names), it));
  // The first name (position 0) gives 1 star and the third gives 3; a sixth or later name would
  // still give 5.
  const std::size_t count = std::clamp<std::size_t>(position + 1, 1, 5);
  std::string stars;
  for (std::size_t i = 0; i < count; ++i) stars += "\u2605";
  return stars;
}

plat::Task<> UITackleMintMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken token) {
  if (const auto given = PageParameterOf<UITackleMintPageParameter>(parameter)) {
    IsSetLeftTackle = true;
    IsSetRightTackle = false;
    FirstTackleId = given->TackleId;
    // The id must be set before the tackles are fetched: OnGetTacklesApiAsync compares each loaded
    // card with it to find the left parent's full card.
    LeftTackleDetailInfoViewModel->TackleId = given->TackleId;
    TackleDetailTackleIdList = given->TackleIdList;
  } else {
    IsSetLeftTackle = false;
    IsSetRightTackle = false;
  }
  if (const auto& footer = PageFooterViewModel) {
    footer->IsAutoClearCallback = false;
    footer->DisplayMode = UIPageFooterDisplayMode::ShowCenterButtonAndBackButton;
    footer->SelectMode = UIPageFooterSelectMode::None;
  }
  if (const auto& header = PageHeaderViewModel) header->DisplayMode = UIPageHeaderDisplayMode::Show;
  co_await OnGetTacklesApiAsync(token, true);
  co_await GetXt1ItemCountAsync(false, token);
  co_await TackleBoxMintInfoApiAsync(token);
  if (const auto& frame = ListFrameViewModel) {
    frame->DisplayDataList = CommonListRows::Of(TackleListViewModel);
    frame->DisplayType = CommonListType::TackleMint;
    frame->CreateTypeList = {CommonListType::TackleMint};
  }
}

plat::Task<> UITackleMintMainViewModel::OnGetTacklesApiAsync(plat::CancellationToken token, bool notify) {
  TackleRows rows = co_await GetTacklesApiAsync(true, false, std::move(token));
  // The member holds the fetched rows only until they are flattened; AddTacklesToList then clears
  // it and builds rows of its own.
  TackleListViewModel = std::move(rows);
  AllTackleDataList.clear();
  for (const auto& row : TackleListViewModel) {
    if (!row || !row->TackleDetailDataList) continue;
    for (const auto& entry : *row->TackleDetailDataList) {
      // Replaces the blank card, which was given only an id, with the loaded one, so the preview
      // can read the left parent's rarity. If no entry matches, the blank card stays.
      if (IsSetLeftTackle && entry.DetailInfo && entry.DetailInfo->TackleId == LeftTackleDetailInfoViewModel->TackleId)
        LeftTackleDetailInfoViewModel = entry.DetailInfo;
      AllTackleDataList.push_back(entry);
    }
  }
  AddTacklesToList(AllTackleDataList, notify);
}

void UITackleMintMainViewModel::AddTacklesToList(const std::vector<ListData>& entries, bool notify) {
  TackleListViewModel.clear();
  // Rounded up: 5 entries need 3 rows, the last with one card.
  TackleListViewModel.reserve((entries.size() + 1) / 2);
  for (std::size_t i = 0; i < entries.size(); i += 2) {
    if (i + 1 < entries.size())
      TackleListViewModel.push_back(
          std::make_shared<UICommonTackleListItemViewModel>(std::vector<ListData>{entries[i], entries[i + 1]}));
    else
      TackleListViewModel.push_back(std::make_shared<UICommonTackleListItemViewModel>(std::vector<ListData>{entries[i]}));
  }
  if (notify && ListFrameViewModel) {
    ListFrameViewModel->DisplayDataList = CommonListRows::Of(TackleListViewModel);
    ListFrameViewModel->SetChanged();
  }
}

// Works on a copy of the full list, so AllTackleDataList stays complete and a parent taken out of
// its slot can show up again at the next call.
void UITackleMintMainViewModel::UpdateTackleListData(std::optional<bool>, bool notify) {
  std::vector<ListData> entries = AllTackleDataList;
  if (MintVmIdValid(LeftTackleDetailInfoViewModel->TackleId) || IsSetLeftTackle)
    MintVmRemoveOne(entries, LeftTackleDetailInfoViewModel->TackleId);
  if (MintVmIdValid(RightTackleDetailInfoViewModel->TackleId) || IsSetRightTackle)
    MintVmRemoveOne(entries, RightTackleDetailInfoViewModel->TackleId);
  // Read once so that all cards are judged at the same moment; a card whose MintableAt equals it
  // is kept.
  const plat::DateTime now = plat::DateTime::UtcNow();
  // Level 4 is dropped and level 5 stays; a card without a status view model goes too, since its
  // level is unknown.
  MintVmRemoveIf(entries, [](const UITackleDetailInfoViewModel& c) {
    return !c.TackleStatusViewModel || c.TackleStatusViewModel->Level < kMinParentLevel;
  });
  MintVmRemoveIf(entries, [](const UITackleDetailInfoViewModel& c) {
    return c.TackleStatusViewModel && c.TackleStatusViewModel->IsBroken;
  });
  MintVmRemoveIf(entries, [&](const UITackleDetailInfoViewModel& c) { return c.MintableAt > now; });
  MintVmRemoveIf(entries, [](const UITackleDetailInfoViewModel& c) { return c.IsShowSellLabel; });
  MintVmRemoveIf(entries, [](const UITackleDetailInfoViewModel& c) { return c.MintValue >= c.MintMaxValue; });
  TackleIdList.clear();
  TackleIdList.reserve(entries.size());
  // Filled in the order the rows use, so index i here is the card in row i / 2 at place i % 2:
  // index 3 is the second card of the second row.
  for (const auto& entry : entries) TackleIdList.push_back(MintVmCardId(entry));
  AddTacklesToList(entries, notify);
}

plat::Task<> UITackleMintMainViewModel::GetXt1ItemCountAsync(bool isRefresh, plat::CancellationToken token) {
  // The local shared_ptr keeps the service alive while the coroutine is suspended, even if the
  // member is replaced.
  const auto service = _itemInfoService;
  if (!service) co_return;
  if (isRefresh) {
    service->ClearItemEntityListCache();
    kiv::KivEvent::Publish(kiv::Kiv::H("UpdateItemListCache"));
  }
  const ItemEntityList items = co_await service->GetItemInfoAsync(isRefresh, std::move(token));
  // Counts records, not an amount inside them: three records of kind XT1 give 3. The member is set
  // only after the loop, so a failed fetch keeps the old number.
  std::int32_t count = 0;
  if (items.List())
    for (const auto& entity : *items.List()) {
      const auto& item = entity.Record();
      if (item && item->itemMaster && ParseEnum<EItemMasterKind>(item->itemMaster->kind) == EItemMasterKind::XT1) ++count;
    }
  PossessionValue = count;
}

plat::Task<> UITackleMintMainViewModel::TackleBoxMintInfoApiAsync(plat::CancellationToken token) {
  auto api = std::make_shared<TackleBoxMintInfoGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto& result = api->GetResult();
  if (result && result->tackleBoxMintInfo) DsrNum = result->tackleBoxMintInfo->dsr;
}

plat::Task<> UITackleMintMainViewModel::OnPrepareMintingTackleBoxApiAsync(::nerolu::TackleId parentTackleAId,
                                                                         ::nerolu::TackleId parentTackleBId,
                                                                         plat::CancellationToken token) {
  const auto service = TackleInfoService;
  const std::shared_ptr<PrepareMintingTackleBoxResult> result =
      co_await service->PrepareMintingTackleBoxAsync(std::move(parentTackleAId), std::move(parentTackleBId), token);
  // Without a result the earlier preview stays whole: permission, costs, alert and popup.
  if (!result) co_return;
  IsEnableMint = result->mintable;
  const CostsContainer costs(result->costs);
  const auto currency = costs.GetCurrencyCosts();
  // A preview without a currency cost shows no zavo cost.
  ZavoValue = !currency.empty() && currency.front() && currency.front()->amount ? *currency.front()->amount : "0";
  const auto squid = costs.GetSquidCost();
  SquidValue = squid ? MintVmSquidCount(squid->amount) : 0;

  std::string reasons;
  if (result->reasons)
    for (std::size_t i = 0; i < result->reasons->size(); ++i) {
      // The line break goes before each item but the first, and a null reason still takes its
      // line: "a", null, "b" becomes "a", an empty line, "b".
      if (i) reasons += '\n';
      if ((*result->reasons)[i]) reasons += *(*result->reasons)[i];
    }
  if (const auto& alert = AlertZavoButtonDialogViewModel) {
    alert->Content = std::move(reasons);
    alert->IsShowBuyZavoButton = !IsEnableMint;
  }

  const std::string tackleWord = MintVmCommonText("Tackle");
  const auto parentPart = [&](const std::shared_ptr<UITackleDetailInfoViewModel>& card) {
    const std::string rarity = MintVmRarityOfCard(card);
    // A parent whose card the list did not carry has no rarity: no stars, not a failed preview.
    const auto& names = EnumTraits<ETackleRarity>::names;
    const bool known = std::find(std::begin(names), std::end(names), rarity) != std::end(names);
    std::string part = (known ? GetStarsForRarity(rarity) : std::string()) + tackleWord;
    if (rarity == "COMMON") part += MintVmText("TackleMintString", "Restricted");
    return part;
  };
  const std::string parents = parentPart(LeftTackleDetailInfoViewModel) + " \u00D7 " + parentPart(RightTackleDetailInfoViewModel);
  const std::string boxWord = MintVmCommonText("TackleBox");
  std::string rates;
  if (result->tackleBoxRarityRates)
    for (std::size_t i = 0; i < result->tackleBoxRarityRates->size(); ++i) {
      const auto& rate = (*result->tackleBoxRarityRates)[i];
      if (i) rates += '\n';
      if (!rate) continue;
      // The second rarity name with the rate "12.5" gives a bullet, two stars, the box word, a
      // full-width colon and "12.5%"; the rate is the server's own text, not recomputed.
      rates += "  \u2022 " + GetStarsForRarity(rate->rarity.value_or(std::string())) + boxWord + "\uFF1A" +
               rate->rate.value_or(std::string()) + "%";
    }
  auto popup = std::make_shared<UIHelpPopupViewModel>();
  popup->PopupStringContent = "<>\n" + parents + "\n" + rates;
  popup->IsSetLayout = true;
  // The popup is filled before it is stored, so the member holds either the earlier preview's
  // popup or a complete new one.
  ProbabilityPopupViewModel = std::move(popup);
}

plat::Task<> UITackleMintMainViewModel::OnMintTackleBoxApiAsync(::nerolu::TackleId parentTackleAId,
                                                               ::nerolu::TackleId parentTackleBId,
                                                               plat::CancellationToken token) {
  const auto service = _tackleBoxInfoService;
  const TackleBoxEntityList minted =
      co_await service->MintTackleBoxAsync(std::move(parentTackleAId), std::move(parentTackleBId), std::move(token));
  // The caches are dropped only after the reply: if the mint throws, they, the minted ids and the
  // box list stay as they were.
  if (TackleInfoService) TackleInfoService->ClearMintableTackleCache();
  // SquidValue comes from the last preview, so the item cache is cleared only if that preview
  // showed a squid cost.
  if (SquidValue > 0 && _itemInfoService) _itemInfoService->ClearItemEntityListCache();
  if (PageCommonInfoService) PageCommonInfoService->ClearInventoryStatsCache();
  std::vector<std::shared_ptr<TackleBox>> boxes;
  if (minted.List())
    for (const auto& entity : *minted.List())
      if (entity.Record()) boxes.push_back(entity.Record());
  // A reply without boxes leaves nothing to show: the acquisition page gets empty ids.
  MintedTackleBoxAId = boxes.empty() ? ::nerolu::TackleBoxId() : ::nerolu::TackleBoxId(boxes[0]->id);
  // The ids cover the first two boxes only; a third would be found in TackleBoxList alone.
  if (boxes.size() > 1) {
    TackleBoxGetDisplayMode = UITackleBoxGetDisplayMode::TwoTackleBox;
    MintedTackleBoxBId = ::nerolu::TackleBoxId(boxes[1]->id);
  } else {
    TackleBoxGetDisplayMode = UITackleBoxGetDisplayMode::OneTackleBox;
    MintedTackleBoxBId = ::nerolu::TackleBoxId();
  }
  // Must follow the id assignments, since the move takes the records out of boxes.
  TackleBoxList = std::move(boxes);
  kiv::AnalyticsEventParameters parameters{
      {"cp_is_great_success", TackleBoxGetDisplayMode == UITackleBoxGetDisplayMode::TwoTackleBox}};
  kiv::KivAnalytics::SendEventCount("TackleMint", &parameters);
}

}  // namespace nerolu
