/*
 * Builds the two-card rows of the tackle lists. Calls on one view model take turns through a
 * shared flag, then load page-common information, tackles and deck in that order. The deck becomes
 * a list of ids whose positions give the zone numbers, and the tackles that are kept become cards
 * paired left and right.
 */
#include "game/ui/facade/UIProjectMainViewModelBase.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "game/app/util/MarkerUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "platform/async/Awaitables.h"

namespace nerolu {

namespace {

/// Clears the running mark however the call ends.
class TacklesRunningMark {
 public:
  explicit TacklesRunningMark(std::shared_ptr<bool> flag) : flag_(std::move(flag)) { *flag_ = true; }
  ~TacklesRunningMark() { *flag_ = false; }
  TacklesRunningMark(const TacklesRunningMark&) = delete;
  TacklesRunningMark& operator=(const TacklesRunningMark&) = delete;

 private:
  // Shared ownership lets the destructor write the flag after the view model has been destroyed.
  std::shared_ptr<bool> flag_;
};

}  // namespace

plat::Task<UIProjectMainViewModelBase::TackleRows> UIProjectMainViewModelBase::GetTacklesApiAsync(
    bool isMintableOnly, bool isForce, plat::CancellationToken token) {
  // Taken before the first wait: the coroutine reaches the view model only through these.
  std::shared_ptr<bool> running = isGetTacklesApiAsyncExecuting_;
  auto pageCommon = PageCommonInfoService;
  auto deck = DeckInfoService;
  auto tackles = TackleInfoService;
  if (*running) {
    co_await plat::WaitUntil([&running] { return !*running; }, plat::PlayerLoopTiming::Update, token);
  }
  // Made after the wait, so a call that leaves while waiting has no mark and cannot clear the flag
  // of the call still running. An await added between the wait and this line could let two calls
  // in.
  const TacklesRunningMark mark(running);

  auto pageCommonInfo = co_await pageCommon->GetPageCommonInfoAsync(false, token);
  const auto& market = pageCommonInfo->MarketInfoEntity().Record();
  const ETokenType tokenType = market ? market->tokenTypeValue() : ETokenType::UT;
  // The token type was taken above, so clearing the cache does not change it for this call.
  if (isForce) {
    pageCommon->ClearPageCommonInfoCache();
    kiv::KivEvent::Publish(kiv::Kiv::H("UpdateTackleListCache"));
  }
  TackleEntityList list;
  if (isMintableOnly) {
    list = co_await tackles->GetMintableTackleInfoAsync(isForce, token);
  } else {
    list = co_await tackles->GetTackleInfoAsync(nullptr, isForce, token);
  }
  auto deckInfo = co_await deck->GetDeckInfoAsync(false, token);

  // The tackle id of each deck item in deck order; an item without a tackle matches none.
  std::vector<std::optional<std::string>> deckTackleIds;
  if (const auto& items = deckInfo->DeckItemEntityList().List()) {
    deckTackleIds.reserve(items->size());
    for (const auto& item : *items) {
      const auto& record = item.Record();
      deckTackleIds.push_back(record && record->tackle ? record->tackle->id : std::nullopt);
    }
  }

  TackleRows rows;
  std::optional<UICommonTackleListItemViewModel::ListData> left;
  std::size_t index = 0;
  const std::size_t count = list.List() ? list.List()->size() : 0;
  // An upper bound on the rows: 5 tackles reserve 3, and skipped ones need fewer.
  rows.reserve(count / 2 + 1);
  if (list.List()) {
    for (const auto& entity : *list.List()) {
      const auto& tackle = entity.Record();
      if (!tackle || tackle->statusValue() == ETackleStatus::ON_CHAIN) continue;
      auto card = std::make_shared<UITackleDetailInfoViewModel>();
      card->SetTackle(*tackle);
      const std::string id = tackle->id.value_or(std::string());
      card->IsDisplayNewIcon =
          !MarkerUtil::IsTackleListTackleMarker(id) && ProjectUtil::IsAcquiredTimeElapsedForZavo(card->AcquiredAt);
      // The id test matters because two empty optionals compare equal: a tackle without an id
      // would otherwise take the zone of the first deck slot without one. Empty slots keep their
      // place, so with deck ids A, none, B, tackle B is at position 2 and gets zone 3.
      if (tackle->id) {
        const auto at = std::find(deckTackleIds.begin(), deckTackleIds.end(), tackle->id);
        if (at != deckTackleIds.end()) card->ZoneNum = static_cast<std::int32_t>(at - deckTackleIds.begin()) + 1;
      }
      if (card->SellLabelViewModel) card->SellLabelViewModel->TokenType = tokenType;
      UICommonTackleListItemViewModel::ListData data{std::move(card)};
      // The index counts kept tackles, not list entries, so a skipped tackle leaves no gap in a
      // row.
      if (index % 2 == 0) {
        left = std::move(data);
      } else {
        rows.push_back(std::make_shared<UICommonTackleListItemViewModel>(
            std::vector<UICommonTackleListItemViewModel::ListData>{std::move(*left), std::move(data)}));
        // A moved-from optional still holds a value; without the reset the check after the loop
        // would add a row for an emptied card.
        left.reset();
      }
      ++index;
    }
  }
  // An odd number of kept tackles ends in a row with one card.
  if (left) {
    rows.push_back(std::make_shared<UICommonTackleListItemViewModel>(
        std::vector<UICommonTackleListItemViewModel::ListData>{std::move(*left)}));
  }
  co_return rows;
}

}  // namespace nerolu
