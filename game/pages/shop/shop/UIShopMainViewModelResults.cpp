// UIShopMainViewModel: purchase results into the reward cut scenes' data, the reward images
// and the recycle of a buy-and-open result.

#include <stdexcept>
#include <utility>

#include "framework/data/api/KivDataApi.h"
#include "framework/page/change/PageChanger.h"
#include "game/app/env/ProjectGraphQlExtraData.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/pages/shop/shop/UIShopMainViewModel.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/ShopOperations.h"
#include "game/protocol/ShopRecords.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIPointValue.h"
#include "game/ui/cutscene/UIBuyAndOpenCutSceneViewModel.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

namespace {

// Collapses a missing text into an empty one, so callers check a single condition, empty, for both
// cases.
std::string ResultText(const std::optional<std::string>& text) { return text.value_or(std::string()); }

std::shared_ptr<UIUrlImageViewModel> ResultImage(std::string url) {
  return std::make_shared<UIUrlImageViewModel>(std::move(url), kiv::PageChanger::PageLifeTimeHandle());
}

/// A point or weight text as a float: 0 for none, a failure for a text that is no number.
float ResultFloat(const std::optional<std::string>& text, const char* what) {
  // Missing and empty texts both count as zero; only a text with content that does not parse
  // throws, so "12.5" gives 12.5 and "abc" fails with `what` named in the message.
  if (!text || text->empty()) return 0.0f;
  const auto value = plat::Decimal::TryParse(*text);
  if (!value) throw std::invalid_argument(std::string("the purchase result's ") + what + " is not a number: " + *text);
  return static_cast<float>(value->ToDouble());
}

// Builds a point gauge at its starting state: the initial value against its limit, with nothing
// added yet. A malformed initial text throws out of ResultFloat, so no half-filled point is
// returned.
std::shared_ptr<UIPointValueViewModel> ResultPoint(const std::optional<std::string>& initial, float max, const char* what) {
  auto point = std::make_shared<UIPointValueViewModel>();
  point->InitialValue = ResultFloat(initial, what);
  point->MaxValue = max;
  point->AddValue = 0.0f;
  return point;
}

/// The rank named exactly by `text`; a failure for a text that names none.
EBuyAndOpenShopItemResultRank ResultRank(const std::optional<std::string>& text) {
  // The index of the matching name is cast straight to the enum, so the names must stand in the
  // order of the enumerators, counted from zero. The comparison is exact, case included.
  const auto& names = EnumTraits<EBuyAndOpenShopItemResultRank>::names;
  if (text)
    for (std::size_t i = 0; i < std::size(names); ++i)
      if (names[i] == *text) return static_cast<EBuyAndOpenShopItemResultRank>(i);
  // A missing text also ends here, since the search is skipped for it; the message then closes
  // with nothing after the colon.
  throw std::invalid_argument("the purchase result's rank is not known: " + ResultText(text));
}

/// The buy-and-open fields both result records share.
struct OpenedResult {
  bool recyclable = false;
  std::optional<std::string> recycleUt;
  std::optional<std::string> recycleUsd;
  std::optional<std::string> resultRank;
  std::shared_ptr<BuyShopItemResult> result;
  std::shared_ptr<ShopItem> shopItem;
};

// Works for any record type with these six member names. The braces fill OpenedResult by position,
// so the order here must follow the struct's: the two recycle amounts share one type, and swapping
// them would still compile.
template <class Record>
OpenedResult OpenedOf(const Record& r) {
  return OpenedResult{r.recyclable, r.recycleUt, r.recycleUsd, r.resultRank, r.result, r.shopItem};
}

}  // namespace

// Takes the kind and id from whichever result is present, the store one first, then stores the id,
// sets the scene's display mode and awaits the matching fetch, which supplies the reward image. An
// error, an incomplete result or an unknown kind returns early with the page's data as it was.
plat::Task<> UIShopMainViewModel::SetRewardCutSceneDataAsync(BuyShopItemEntity result, plat::CancellationToken token) {
  std::string kind;
  std::string id;
  if (const auto& store = result.BuyShopItemIapResult) {
    // A store error carries no reward, so it stops here. The plain result needs no such test: an
    // error kind there matches none of the branches below and leaves through the last else.
    if (store->typename_ && *store->typename_ == "AppError") co_return;
    kind = ResultText(store->typename_);
    id = ResultText(store->id);
  } else if (const auto& plain = result.BuyShopItemResult) {
    kind = ResultText(plain->typename_);
    id = ResultText(plain->id);
  }
  if (kind.empty() || id.empty()) co_return;
  const auto scene = RewardsCutSceneViewModel;
  if (kind == "Tackle") {
    // The id is stored before the fetch is awaited, so it is already the new one if the fetch
    // throws. The scene is optional on this path; without it only the display mode is skipped.
    BuyTackleId = TackleId(id);
    if (scene) scene->DisplayMode = UIRewardsCutSceneDisplayMode::Tackle;
    plat::Task<> fetch = OnGetTackleApiAsync(id, token);
    co_await fetch;
  } else if (kind == "TackleBox") {
    BuyTackleBoxId = TackleBoxId(id);
    if (scene) scene->DisplayMode = UIRewardsCutSceneDisplayMode::TackleBox;
    plat::Task<> fetch = OnGetTackleBoxApiAsync(id, token);
    co_await fetch;
  } else if (kind == "Item") {
    BuyItemId = ItemId(id);
    // Each bought item is shown in the Squid display mode here, whatever its master kind; only the
    // buy-and-open path tells item kinds apart.
    if (scene) scene->DisplayMode = UIRewardsCutSceneDisplayMode::Squid;
    plat::Task<> fetch = OnGetOtherItemApiAsync(id, token);
    co_await fetch;
  } else {
    co_return;
  }
  // Reached only once a fetch has finished: a throwing fetch and the early returns leave the
  // caches alone. The buy-and-open path passes true instead.
  ClearPurchaseCaches(false);
}

plat::Task<> UIShopMainViewModel::OnGetTackleApiAsync(std::string id, plat::CancellationToken token) {
  // The service is read into a local once, so the check and both awaits below work on the same
  // one.
  const auto service = _tackleInfoService;
  if (!service) throw std::logic_error("the shop page has no tackle service");
  (void)co_await service->GetTackleInfoAsync(false, token);
  // The info call above is awaited first and its result dropped; the bought tackle itself comes
  // from this second request, made by id.
  plat::Task<TackleEntity> fetch = service->AddOrUpdateTackleApiAsync(TackleId(std::move(id)), token);
  const TackleEntity tackle = co_await fetch;
  // A reply without a tackle or without an image address still replaces the previous image, with a
  // view model for an empty address.
  BuyItemUrlImageViewModel = ResultImage(tackle.Tackle ? ResultText(tackle.Tackle->imageUrl) : std::string());
}

plat::Task<> UIShopMainViewModel::OnGetTackleBoxApiAsync(std::string id, plat::CancellationToken token) {
  const auto service = _tackleBoxInfoService;
  if (!service) throw std::logic_error("the shop page has no tackle box service");
  (void)co_await service->GetTackleBoxInfoAsync(false, token);
  plat::Task<TackleBoxEntity> fetch = service->AddOrUpdateTackleBoxApiAsync(TackleBoxId(std::move(id)), token);
  const TackleBoxEntity box = co_await fetch;
  // As with the tackle, the old picture does not survive a reply that brings none.
  BuyItemUrlImageViewModel = ResultImage(box.TackleBox ? ResultText(box.TackleBox->imageUrl) : std::string());
}

plat::Task<> UIShopMainViewModel::OnGetOtherItemApiAsync(std::string id, plat::CancellationToken token) {
  const auto service = _itemInfoService;
  if (!service) throw std::logic_error("the shop page has no item service");
  (void)co_await service->GetItemInfoAsync(false, token);
  plat::Task<ItemEntity> fetch = service->AddOrUpdateItemApiAsync(ItemId(std::move(id)), token);
  const ItemEntity item = co_await fetch;
  // An item's picture is read from its master record, not from the item itself, so both must be
  // present to give an address.
  BuyItemUrlImageViewModel = ResultImage(item.Item && item.Item->itemMaster ? ResultText(item.Item->itemMaster->imageUrl)
                                                                            : std::string());
}

// Fills the cut scene wholly from the purchase result: nothing is fetched or awaited, which is why
// the token has no name. The checks that can return or throw for a missing result, id, scene or
// rank come before the first write to the scene.
plat::Task<> UIShopMainViewModel::SetBuyAndOpenCutSceneDataAsync(BuyAndOpenShopItemEntity result, plat::CancellationToken) {
  OpenedResult opened;
  if (const auto& store = result.BuyAndOpenShopItemIapResult) {
    if (store->typename_ && *store->typename_ == "AppError") co_return;
    opened = OpenedOf(*store);
  } else if (const auto& plain = result.BuyAndOpenShopItemResult) {
    opened = OpenedOf(*plain);
  } else {
    co_return;
  }
  const auto& inner = opened.result;
  if (!inner) co_return;
  const std::string kind = ResultText(inner->typename_);
  // A ticket's id sits in its nested ticket record, while the other kinds carry it on the result
  // itself. A UserTicket without a nested ticket thus yields an empty id and returns just below.
  const std::string id =
      kind == "UserTicket" ? (inner->ticket ? ResultText(inner->ticket->id) : std::string()) : ResultText(inner->id);
  if (kind.empty() || id.empty()) co_return;
  const auto scene = BuyAndOpenCutSceneViewModel;
  // Unlike the plain reward path, this one cannot do without its scene, so a missing one throws
  // instead of being skipped.
  if (!scene) throw std::logic_error("the shop page has no buy-and-open cut scene");

  // An unknown rank throws before the assignment takes place, leaving the scene's earlier contents
  // in place.
  scene->ResultRank = ResultRank(opened.resultRank);
  scene->IsRecyclable = opened.recyclable;
  scene->BuyAndOpenCode = opened.shopItem ? ResultText(opened.shopItem->buyAndOpenCode) : std::string();
  if (scene->IsRecyclable) {
    const auto ut = plat::Decimal::TryParse(ResultText(opened.recycleUt));
    // The two amounts treat unreadable text differently: this one falls back to zero, while the
    // dollar value below takes the parse result as it is and so can stay without a number.
    scene->RecycleValue = ut ? *ut : plat::Decimal::Zero;
    scene->RecycleValueDecimalPlaces = DecimalPlacesOf(opened.recycleUt);
    const auto usd = plat::Decimal::TryParse(ResultText(opened.recycleUsd));
    scene->UsdValue = usd;
    scene->UsdValueDecimalPlaces = DecimalPlacesOf(opened.recycleUsd);
  }

  // The picture is chosen by kind: a ticket uses only its nested record, the others prefer their
  // own address and fall back to the item master's. With an empty address of its own and "a.png"
  // on the master, the image is "a.png".
  std::string image;
  if (kind == "UserTicket")
    image = inner->ticket ? ResultText(inner->ticket->imageUrl) : std::string();
  else if (!ResultText(inner->imageUrl).empty())
    image = ResultText(inner->imageUrl);
  else if (inner->itemMaster)
    image = ResultText(inner->itemMaster->imageUrl);
  // The scene and the page each get a view model of their own for the same address.
  scene->UrlImageViewModel = ResultImage(image);
  BuyItemUrlImageViewModel = ResultImage(image);

  if (kind == "Tackle") {
    BuyTackleId = TackleId(id);
    scene->ResultType = BuyAndOpenResultType::Tackle;
    scene->RaritySymbolViewModel =
        std::make_shared<UIRaritySymbolViewModel>(inner->rarityValue(), EUIRaritySymbolDisplayType::StarOnly);
    scene->Level = inner->level;
    // The order is fixed: lure part first, reel part second.
    scene->TacklePartsViewModelList = {std::make_shared<UITacklePartsViewModel>(inner->lureTypeValue()),
                                       std::make_shared<UITacklePartsViewModel>(inner->reelTypeValue())};
    // One limit serves all four points. With a limit of "50" and a lure point of "12.5", the lure
    // gauge gets InitialValue 12.5, MaxValue 50 and AddValue 0. A missing limit gives a maximum of
    // 0.
    const float max = ResultFloat(inner->attributePointLimit, "point limit");
    scene->LureViewModel = ResultPoint(inner->initialLurePoint, max, "lure point");
    scene->ReelViewModel = ResultPoint(inner->initialReelPoint, max, "reel point");
    scene->LineViewModel = ResultPoint(inner->initialLinePoint, max, "line point");
    scene->RodViewModel = ResultPoint(inner->initialRodPoint, max, "rod point");
    RecycleWhat = ERecycleWhat::TACKLE;
  } else if (kind == "TackleBox") {
    BuyTackleBoxId = TackleBoxId(id);
    scene->ResultType = BuyAndOpenResultType::TackleBox;
    scene->RaritySymbolViewModel =
        std::make_shared<UIRaritySymbolViewModel>(inner->rarityValue(), EUIRaritySymbolDisplayType::StarOnly);
    // A tackle box is never offered for recycling, whatever the server says.
    scene->IsRecyclable = false;
  } else if (kind == "Item") {
    BuyItemId = ItemId(id);
    // Items pass their star count where tackles and boxes pass a rarity value.
    scene->RaritySymbolViewModel = std::make_shared<UIRaritySymbolViewModel>(inner->stars, EUIRaritySymbolDisplayType::StarOnly);
    const std::string masterKind = inner->itemMaster ? ResultText(inner->itemMaster->kind) : std::string();
    if (masterKind == "SKILL_ITEM") {
      scene->ResultType = BuyAndOpenResultType::SkillItem;
      if (const auto& skill = inner->itemMaster->skill) {
        scene->SkillEffectViewModel = std::make_shared<UISkillValueViewModel>(skill->effectTypeValue());
        scene->SkillRangeViewModel = std::make_shared<UISkillValueViewModel>(skill->rangeTypeValue());
        // The skill value goes through ResultFloat, so text that is no number throws here, whereas
        // an unreadable weight in the branch below counts as 0.
        scene->SkillPowerViewModel = std::make_shared<UISkillValueViewModel>(ResultFloat(skill->value, "skill value"), false);
      }
    } else if (masterKind == "XT1") {
      scene->ResultType = BuyAndOpenResultType::Squid;
      const auto weight = plat::Decimal::TryParse(ResultText(inner->weight));
      scene->SquidWeight = weight ? static_cast<float>(weight->ToDouble()) : 0.0f;
    }
    RecycleWhat = ERecycleWhat::ITEM;
  } else if (kind == "UserTicket") {
    BuyTicketId = id;
    scene->RaritySymbolViewModel = nullptr;
    scene->ResultType = BuyAndOpenResultType::Ticket;
    scene->TicketAmount = inner->amount;
    RecycleWhat = ERecycleWhat::TICKET;
    // Kept for OnRecycleApiAsync, which gets only a kind and an id and reads a ticket's amount
    // from this member.
    RecycleAmount = inner->amount;
  } else {
    co_return;
  }
  // Comes after the branch has filled its fields, so whoever reacts to the change finds the kind's
  // data complete.
  scene->SetChanged();
  ClearPurchaseCaches(true);
}

// Sends one recycle request and waits for it. The steps after the await run only on success, since
// a failure leaves the coroutine by exception.
plat::Task<> UIShopMainViewModel::OnRecycleApiAsync(ERecycleWhat what, std::uint64_t id, plat::CancellationToken token) {
  auto api = std::make_shared<RecycleGraphQLApi>();
  api->SetWhat(what);
  api->SetWhatId(id);
  // Only tickets are recycled by amount; for the other kinds it is explicitly left unset. The
  // amount is the one stored by the last ticket result, so that result must have been processed
  // first.
  if (what == ERecycleWhat::TICKET)
    api->SetAmount(RecycleAmount);
  else
    api->SetAmount(std::nullopt);
  auto extra = std::make_shared<ProjectGraphQlExtraData>();
  extra->SetIsDisableLoading(true);
  api->SetExtraData(extra);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
  co_await run;
  // Recycling changes the tickets held, so the cached ticket list is dropped once the request has
  // succeeded.
  if (what == ERecycleWhat::TICKET && _ticketInfoService) _ticketInfoService->ClearTicketEntityListCache();
  _suppressNextHeaderInfoLoading = true;
}

}  // namespace nerolu
