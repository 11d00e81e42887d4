/*
 * Sends one catch attempt to the server and turns the reply into cutscene data and an event for
 * the cell the attempt was made from. Body awaits the delegate given to SetParameter, keeps the
 * reply, then follows either the caught or the missed path. Both paths store their data in the
 * cell's TackleActionParameter, in the shared runtime state, before they publish the outcome, so a
 * handler that reads it finds this attempt's data. The helpers turn absent yields, tackles and
 * item masters into defaults, so a sparse reply still ends in an event.
 */
#include <exception>
#include <string>
#include <utility>

#include "framework/core/log/KivLog.h"
#include "framework/core/log/KivLogTag.h"
#include "game/ingame/command/InGameCommands.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ingame/event/InGameEventParameter.h"
#include "game/protocol/AllRecords.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/async/CancellationToken.h"

namespace nerolu {

namespace {

// Only the first yield counts; later entries are ignored. The text is passed on unparsed, and "0"
// stands for a missing list, entry or amount.
std::string FirstYieldAmount(const std::optional<std::vector<std::shared_ptr<Yield>>>& yields) {
  if (!yields || yields->empty() || !yields->front()) return "0";
  return yields->front()->amount.value_or("0");
}

// Works like FirstYieldAmount but gives a number. A gap at any level gives zero without reaching
// the parser; text that is present goes to InGameParseDecimal with the label of the figure it
// belongs to.
plat::Decimal FirstYieldAmountValue(const std::optional<std::vector<std::shared_ptr<Yield>>>& yields, const char* what) {
  if (!yields || yields->empty() || !yields->front() || !yields->front()->amount) return plat::Decimal::Zero;
  return InGameParseDecimal(*yields->front()->amount, what);
}

// A null master counts as the Unknown kind and so ends in the default branch, which logs a
// warning.
UIInGameGetCutSceneDisplayMode CaughtDisplayMode(const ItemMaster* master) {
  const EItemMasterKind kind = master ? master->kindValue() : EItemMasterKind::Unknown;
  switch (kind) {
    case EItemMasterKind::ZAVO: return UIInGameGetCutSceneDisplayMode::GetZavoMode;
    case EItemMasterKind::WHALE: return UIInGameGetCutSceneDisplayMode::GetWhaleMode;
    case EItemMasterKind::XT1: return UIInGameGetCutSceneDisplayMode::GetSquidMode;
    default:
      // Items, virtual items, avatars and unknown kinds are shown as a zavo, so that the
      // cell still leaves its fight.
      kiv::KivLog::WarningLog([&] { return "a catch of the item kind \"" + (master ? master->kind.value_or("") : std::string()) +
                                           "\" is shown as a zavo"; },
                              kiv::KivLogTag::ProjectLogTagHash);
      return UIInGameGetCutSceneDisplayMode::GetZavoMode;
  }
}

// A missing tackle and a negative rarity value both give 0, so the star count never drops below 0:
// 3 stays 3, -1 becomes 0.
std::int32_t TackleRarityStar(const Tackle* tackle) {
  if (!tackle) return 0;
  const auto rarity = static_cast<std::int32_t>(tackle->rarityValue());
  return rarity < 0 ? 0 : rarity;
}

// Fills the figures in stages and returns early where the reply stops, leaving the remaining
// fields at their defaults. TotalToken comes from the summary's own yields and is not added up
// from the lines.
std::shared_ptr<InGameCatchZavoUIParameter> BuildCatchUiParameter(const CatchResult& result, EZavoType zavoType) {
  auto ui = std::make_shared<InGameCatchZavoUIParameter>();
  ui->ZavoType = zavoType;
  ui->YieldsAmount = FirstYieldAmountValue(result.yields, "yield");
  if (!result.summary) return ui;
  ui->TotalToken = FirstYieldAmountValue(result.summary->yields, "total yield");
  if (!result.summary->zavoTypeSummaries) return ui;
  for (const auto& line : *result.summary->zavoTypeSummaries) {
    if (!line) continue;
    const plat::Decimal token = FirstYieldAmountValue(line->yields, "yield of a zavo size");
    // For lines S (count 2, amount "1.5") and L (count 1, amount "4"), SCount is 2, SToken 1.5,
    // LCount 1 and LToken 4, while M and X keep their defaults. A size that occurs twice keeps the
    // later line's values; they are not summed.
    switch (line->zavoTypeValue()) {
      case EZavoType::S: ui->SCount = line->count; ui->SToken = token; break;
      case EZavoType::M: ui->MCount = line->count; ui->MToken = token; break;
      case EZavoType::L: ui->LCount = line->count; ui->LToken = token; break;
      case EZavoType::X: ui->XCount = line->count; ui->XToken = token; break;
      default: break;
    }
  }
  return ui;
}

}  // namespace

CatchZavoCommand& CatchZavoCommand::SetParameter(DeckPosition argDeckPosition, std::string argHitId,
                                                 ApiFunc argCatchZavoApiAsyncFunc) {
  deckPosition = argDeckPosition;
  hitId = std::move(argHitId);
  catchZavoApiAsyncFunc_ = std::move(argCatchZavoApiAsyncFunc);
  return *this;
}

// The delegate stays behind, so a copy that is run without SetParameter makes no server call and
// ends as a tap miss.
std::shared_ptr<kiv::ICommand> CatchZavoCommand::DeepCopy() const {
  auto copy = std::make_shared<CatchZavoCommand>();
  copy->catchZavoApiResult = catchZavoApiResult;
  return copy;
}

void CatchZavoCommand::Inject(plat::di::IObjectResolver& resolver) {
  if (!InjectedRuntimeState) InjectedRuntimeState = resolver.TryResolve<InGameRuntimeState>();
}

plat::Task<> CatchZavoCommand::Body(plat::CancellationToken token) {
  std::shared_ptr<CatchZavoApiResult> result;
  // Without a delegate the result stays null and takes the same miss branch as a null reply.
  if (catchZavoApiAsyncFunc_) {
    try {
      plat::Task<std::shared_ptr<CatchZavoApiResult>> call = catchZavoApiAsyncFunc_(deckPosition, hitId, token);
      result = co_await call;
    } catch (const plat::OperationCanceledException&) {
      // Cancellation leaves without a cell event and without touching the stored result. This
      // handler has to stand before the catch-all, which would otherwise report a cancelled call
      // as a miss.
      throw;
    } catch (...) {
      // A catch that failed counts as a miss, so the cell leaves its fight.
      catchZavoApiResult = nullptr;
      // This command has no end event in the common frame, so the cell has to be told here, before
      // the exception travels on.
      PublishInGameCellEvent(InGameEvent::TapMiss, deckPosition);
      throw;
    }
  }
  catchZavoApiResult = result;
  if (!result) {
    PublishInGameCellEvent(InGameEvent::TapMiss, deckPosition);
    co_return;
  }
  InGameRuntimeState* state = InjectedRuntimeState.get();
  static const InGameHitZavoData kNoRecord{};
  const InGameHitZavoData& record = state ? state->LatestPollingResult.GetZavoData(state->HitId) : kNoRecord;
  // A reply without catch data counts as a failed catch, not as a tap miss. The cell's
  // TackleActionParameter is not written on this path and keeps what it held.
  if (!result->catchZavo) {
    PublishInGameCellEvent(InGameEvent::CatchZavoFailed, deckPosition);
    co_return;
  }
  const CatchResult& catchResult = *result->catchZavo;
  // Both pointers are looked up after the await, and no suspension point lies between here and
  // their last use. Either may be null; the event is published even then, but without a cell no
  // action data is stored.
  InGameTackleStateData* cell = state ? state->TackleStateData(deckPosition) : nullptr;
  const InGameLandData* land = state ? state->LandData(deckPosition) : nullptr;
  const Tackle* tackle = catchResult.tackle.get();
  const float tackleHp = tackle ? tackle->durabilityHearts : 0.0f;
  // The previous hearts come from the cell's state, the current ones from the reply's tackle; each
  // falls back to 0 on its own.
  const float tacklePreHp = cell ? cell->PreDurabilityHearts : 0.0f;
  const std::string tackleImageUrl = tackle ? tackle->imageUrl.value_or("") : std::string();
  const std::int32_t tackleRarityStar = TackleRarityStar(tackle);

  if (catchResult.caught) {
    const Item& caught = *catchResult.caught;
    const ItemMaster* master = caught.itemMaster.get();
    // Stays null when there is no first yield. A first yield without parameters gives an empty
    // list instead, so the two cases remain distinct for the receiver.
    std::shared_ptr<std::vector<InGameYieldParameter>> yieldParameters;
    if (catchResult.yields && !catchResult.yields->empty() && catchResult.yields->front()) {
      yieldParameters = std::make_shared<std::vector<InGameYieldParameter>>();
      if (const auto& parameters = catchResult.yields->front()->parameters) {
        for (const auto& p : *parameters) {
          if (p) yieldParameters->push_back({p->amount.value_or(""), p->rate.value_or(""), p->type.value_or("")});
        }
      }
    }
    // Missing ranks are passed as -1, which keeps them apart from a real rank, while missing
    // weights and amounts become "0".
    auto parameter = std::make_shared<InGameCatchZavoParameter>(
        CaughtDisplayMode(master), catchResult.firstCatch, master ? master->name.value_or("") : std::string(),
        master ? master->imageUrl.value_or("") : std::string(), record.ZavoType, caught.weight.value_or("0"),
        catchResult.overallRank.value_or(-1), tackleHp, tacklePreHp, catchResult.rankByItemMaster.value_or(-1),
        FirstYieldAmount(catchResult.yields), std::to_string(land ? land->CommissionRate : 0),
        std::move(yieldParameters), tackleImageUrl, caught.stars,
        static_cast<std::int32_t>(UIUtil::GetWhaleType(master ? master->id.value_or("") : std::string())), record.CurrentWhaleHitWeight,
        tackleRarityStar, catchResult.tackleRevived);
    // The data must be in the cell before the success event goes out. The second part, with the
    // counts per size, exists only for a catch; a miss stores null there.
    if (cell) {
      cell->TackleActionParameter =
          InGameTackleActionParameter{std::move(parameter), BuildCatchUiParameter(catchResult, record.ZavoType)};
    }
    PublishInGameCellEvent(InGameEvent::CatchZavoSuccess, deckPosition);
    co_return;
  }

  const bool broken = catchResult.tackleBroken;
  const bool revived = catchResult.tackleRevived;
  const SampleItem* missed = catchResult.missed.get();
  const ItemMaster* master = missed ? missed->itemMaster.get() : nullptr;
  const bool isWhale = master && master->kindValue() == EItemMasterKind::WHALE;
  std::string name;
  std::string image;
  std::string weight = "0";
  if (missed) {
    name = master ? master->name.value_or("") : std::string();
    // A missed whale is shown with the small image, any other missed item with the normal one.
    image = master ? (isWhale ? master->smallImageUrl : master->imageUrl).value_or("") : std::string();
    weight = missed->weight.value_or("0");
  }
  const MissedCurrentWhale* whale = catchResult.missedCurrentWhale.get();
  // A broken and a revived tackle share the same cutscene mode; only the event below tells them
  // apart. The two reward amounts are "0" unless the reply names a current whale.
  auto parameter = std::make_shared<InGameCatchZavoParameter>(
      broken || revived ? UIInGameGetCutSceneDisplayMode::TackleBrokeMode : UIInGameGetCutSceneDisplayMode::LineBreakMode,
      isWhale, std::move(name), std::move(image), weight, whale ? whale->currentRewardAmount.value_or("0") : "0",
      whale ? whale->addedRewardAmount.value_or("0") : "0", tackleHp, tacklePreHp, tackleImageUrl,
      record.CurrentWhaleHitWeight, tackleRarityStar);
  if (cell) cell->TackleActionParameter = InGameTackleActionParameter{std::move(parameter), nullptr};
  // Broken is tested first and wins when both flags are set. With broken false and revived true,
  // the cutscene is TackleBrokeMode and the event is CatchZavoFailedAndBreakAndRepair; with both
  // false, it is LineBreakMode with CatchZavoFailed.
  const std::int64_t outcome = broken    ? InGameEvent::CatchZavoFailedAndBreak
                               : revived ? InGameEvent::CatchZavoFailedAndBreakAndRepair
                                         : InGameEvent::CatchZavoFailed;
  PublishInGameCellEvent(outcome, deckPosition);
}

}  // namespace nerolu
