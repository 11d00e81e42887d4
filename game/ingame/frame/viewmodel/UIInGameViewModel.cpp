/*
 * Carries the game's server traffic: each phase is sent to the command server as a command holding
 * a delegate, and running the delegate calls back into the matching request method here. Results
 * are returned to the command, written into the shared GameRuntimeState, or put into the panels'
 * view models followed by SetChanged. Opening loads the dollar rate and the deck, starting begins
 * or resumes a game according to DisplayMode, and finishing first lets the queued catch
 * presentations drain. The offline twin replaces the opening, start, cell detail and finish steps
 * with local values. Both must be built through Create, because the delegates reach the view model
 * through the self_ pointer it sets.
 */
#include "game/ingame/frame/viewmodel/UIInGameViewModel.h"

#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "game/app/env/ProjectGraphQlExtraData.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/cell/FishingDeckCellViewModel.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/util/FishingDeckUtil.h"
#include "game/deck/view/FishingDeck.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/game/GameInfo.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ingame/frame/panels/UIInGamePanels.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/server/InGameServerRequestIssuer.h"
#include "game/ingame/stamina/UIInGameStaminaInfoViewModel.h"
#include "game/protocol/DeckOperations.h"
#include "game/protocol/FishingOperations.h"
#include "game/protocol/WalletOperations.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/controls/display/UsdEquivalentText.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/async/Awaitables.h"
#include "platform/numeric/NumberParse.h"
#include "platform/time/DateTime.h"

namespace nerolu {

namespace {

/// Runs the operation; true when it succeeded and stored a result.
template <class Api>
plat::Task<bool> RunInGameOperation(std::shared_ptr<Api> api, plat::CancellationToken token) {
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
  co_await run;
  // Both conditions matter: callers dereference GetResult without another check once this returns
  // true.
  co_return api->ResultType() == kiv::DataApiResultType::Success && api->GetResult() != nullptr;
}

/// Lands above this count are asked for in 512-wide images.
constexpr std::size_t kFullSizeLandCountMax = 5;

float ParseFloatOrZero(const std::optional<std::string>& text) {
  // Missing, empty and malformed texts all give 0, so an effect the server left out shows as no
  // effect.
  if (!text || text->empty()) return 0.0f;
  const std::optional<double> value = plat::TryParse<double>(*text);
  return value ? static_cast<float>(*value) : 0.0f;
}

/// An amount exactly as the server wrote it (the number texts a float reads), 0 when
/// missing or malformed.
plat::Decimal ParseAmountOrZero(const std::optional<std::string>& text) {
  if (!text || text->empty()) return plat::Decimal::Zero;
  // Read as a decimal, not a float, so large and finely divided amounts keep their digits:
  // "16777217" stays 16777217, where a float would give 16777216.
  return plat::TryParse<plat::Decimal>(*text, plat::kDefaultNumberStyles<double>).value_or(plat::Decimal::Zero);
}

/// The amount of the first yield of type UT, 0 when none.
plat::Decimal FirstUtAmount(const std::optional<std::vector<std::shared_ptr<Yield>>>& yields) {
  if (!yields) return plat::Decimal::Zero;
  for (const auto& yield : *yields) {
    // The search stops at the first UT entry and does not add up later ones: UT "1.5" followed by
    // UT "2" gives 1.5. If that first amount is malformed the result is 0, and later entries are
    // not tried.
    if (yield && yield->type && ParseEnum<EYieldType>(yield->type) == EYieldType::UT) return ParseAmountOrZero(yield->amount);
  }
  return plat::Decimal::Zero;
}

/// Asks for the deck (for its land count), then for the game info with 512-wide land
/// images above five lands.
plat::Task<std::shared_ptr<GetInGameInfoGraphQLApi>> RunInGameInfoAsync(plat::CancellationToken token) {
  auto deckApi = std::make_shared<GetDeckGraphQLApi>();
  plat::Task<bool> deckRun = RunInGameOperation(deckApi, token);
  const bool deckOk = co_await deckRun;
  // Stays 0 when the deck request fails, so the info is still asked for, with images at the
  // default size.
  std::size_t landCount = 0;
  if (deckOk && deckApi->GetResult()->deck && deckApi->GetResult()->deck->items) {
    landCount = deckApi->GetResult()->deck->items->size();
  }
  auto infoApi = std::make_shared<GetInGameInfoGraphQLApi>();
  // Five lands keep the default size; six switch to the 512-wide images.
  if (landCount > kFullSizeLandCountMax) infoApi->SetSize(ELandImageSize::W512);
  plat::Task<> infoRun = kiv::KivDataApi::ExecuteAsync(infoApi, token);
  co_await infoRun;
  // The request object is returned, not just its result, so the caller can also look at the result
  // type. The result may be null.
  co_return infoApi;
}

/// The first entry of `list` at `position`, null when the list has none. The server's
/// lists need not be in position order nor hold every cell.
template <class T>
std::shared_ptr<T> AtPosition(const std::optional<std::vector<std::shared_ptr<T>>>& list, DeckPosition position) {
  if (!list) return nullptr;
  for (const auto& entry : *list) {
    // Matched by the entry's own position, not by its index: in a list holding only cells 3 and 7,
    // position 7 finds the second entry. Of duplicates the first wins.
    if (entry && entry->position == position.Value) return entry;
  }
  return nullptr;
}

// The delegates hold the view model weakly (the view model holds the cache that holds them)
// and keep it alive for the call.
template <class R, class F>
plat::Task<R> CallWith(std::shared_ptr<UIInGameViewModel> self, F call) {
  // The shared pointer is a by-value parameter, so it lives in the coroutine's frame and holds the
  // view model until the request ends. If the view model is already gone, the command gets a
  // default R, a null pointer for the results used here.
  if (!self) co_return R{};
  plat::Task<R> run = call(*self);
  co_return co_await run;
}

plat::Task<> CallDeckInfo(std::shared_ptr<UIInGameViewModel> self, DeckPosition cell, plat::CancellationToken token) {
  // The counterpart of CallWith for a request without a result.
  if (!self) co_return;
  plat::Task<> run = self->GetDeckInfoApiAsync(cell, token);
  co_await run;
}

}  // namespace

std::shared_ptr<UIInGameViewModel> UIInGameViewModel::Create(Services services, bool isOnline) {
  std::shared_ptr<UIInGameViewModel> viewModel = isOnline
                                                     ? std::make_shared<UIInGameViewModel>(std::move(services))
                                                     : std::make_shared<UIInGameTestMainViewModel>(std::move(services));
  // Can only be set once the shared pointer exists, so not in the constructor. With an empty self_
  // every delegate's lock would fail and the commands would come back with null results.
  viewModel->self_ = viewModel;
  return viewModel;
}

UIInGameViewModel::UIInGameViewModel(Services services) : services_(std::move(services)) {
  PageFooterViewModel = services_.pageFooterViewModel;
  StaminaInfoViewModel = services_.staminaInfoViewModel;
  ZavoStatusViewModel = services_.zavoStatusViewModel;
  PointIconAndValueViewModel = services_.pointIconAndValueViewModel;
  CloudFadeViewModel = services_.cloudFadeViewModel;
  SetDisplayViewModel = services_.setDisplayViewModel;
  CommandCache = services_.commandCache;
  CommandServer = services_.commandServer;
  GameRuntimeState = services_.runtimeState;
  if (ZavoStatusViewModel) {
    // One slot per zavo size, S to X.
    const auto slot = [](std::shared_ptr<UIGetZavoStatusViewModel>& model, EZavoType type) {
      // A slot model that is already there is kept and only given its type, so whoever holds it
      // goes on seeing the same object. After this the four slots are non-null.
      if (!model) model = std::make_shared<UIGetZavoStatusViewModel>();
      model->ZavoType = type;
    };
    slot(ZavoStatusViewModel->ZavoStatus1, EZavoType::S);
    slot(ZavoStatusViewModel->ZavoStatus2, EZavoType::M);
    slot(ZavoStatusViewModel->ZavoStatus3, EZavoType::L);
    slot(ZavoStatusViewModel->ZavoStatus4, EZavoType::X);
  }
}

plat::Task<> UIInGameViewModel::LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) {
  // Kept whole because the offline twin reads the display mode from it again when it opens the
  // game.
  Parameter = parameter;
  BeforePageName = std::move(beforePageName);
  // Reset first, so that a page opened without a usable parameter plays a normal game and does not
  // inherit an earlier mode.
  DisplayMode = InGameDisplayMode::GamePlay;
  // any_cast matches the exact stored type only, so a pointer stored as the interface and one
  // stored as the concrete parameter need separate attempts. A null pointer in either form leaves
  // the mode at GamePlay.
  if (const auto* page = std::any_cast<std::shared_ptr<kiv::IPageParameter>>(&parameter)) {
    if (const auto* inGame = dynamic_cast<const InGamePageParameter*>(page->get())) DisplayMode = inGame->DisplayMode;
  } else if (const auto* direct = std::any_cast<std::shared_ptr<InGamePageParameter>>(&parameter)) {
    if (*direct) DisplayMode = (*direct)->DisplayMode;
  }
  if (GameRuntimeState) GameRuntimeState->PageCancelToken = token;
  if (PageFooterViewModel) {
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
  }
  co_return;
}

// --- issuing ---------------------------------------------------------------------------------

void UIInGameViewModel::OpenGameWidthGenerateCommand() {
  // Without a cache or a server nothing is sent; the other issuing methods keep the same rule.
  if (!CommandCache || !CommandServer) return;
  std::weak_ptr<UIInGameViewModel> weak = self_;
  auto command = CommandCache->OpenGameCommandCache->Get();
  // The seed is made at the moment of sending and travels with the command, while the request
  // itself waits until the command runs the delegate.
  command->SetParameter(CreateInGameSeed(), [weak](plat::CancellationToken token) {
    return CallWith<std::shared_ptr<GetInGameInfoApiResult>>(
        weak.lock(), [token](UIInGameViewModel& self) { return self.OpenGameApiAsync(token); });
  });
  CommandServer->Send(command);
}

void UIInGameViewModel::StartGameWidthGenerateCommand() {
  if (!CommandCache || !CommandServer) return;
  std::weak_ptr<UIInGameViewModel> weak = self_;
  auto command = CommandCache->StartGameCommandCache->Get();
  // The delegate must be set before Send, so that the command is complete when the server takes
  // it.
  command->SetParameter([weak](plat::CancellationToken token) {
    return CallWith<std::shared_ptr<GamePollResult>>(
        weak.lock(), [token](UIInGameViewModel& self) { return self.StartGameApiAsync(token); });
  });
  CommandServer->Send(command);
}

void UIInGameViewModel::PollGameWidthGenerateCommand() {
  if (!CommandCache || !CommandServer) return;
  std::weak_ptr<UIInGameViewModel> weak = self_;
  auto command = CommandCache->PollGameCommandCache->Get();
  command->SetParameter([weak](plat::CancellationToken token) {
    return CallWith<std::shared_ptr<GamePollResult>>(
        weak.lock(), [token](UIInGameViewModel& self) { return self.PollGameApiAsync(token); });
  });
  CommandServer->Send(command);
}

void UIInGameViewModel::CatchZavoWidthGenerateCommand(DeckPosition deckPosition, const std::string& hitId) {
  if (!CommandCache || !CommandServer) return;
  std::weak_ptr<UIInGameViewModel> weak = self_;
  auto command = CommandCache->CatchZavoCommandCache->Get();
  // The cell and the hit id go into the command and come back as the delegate's arguments, so the
  // delegate captures nothing but the weak pointer.
  command->SetParameter(deckPosition, hitId, [weak](DeckPosition cell, std::string id, plat::CancellationToken token) {
    return CallWith<std::shared_ptr<CatchZavoApiResult>>(
        weak.lock(), [cell, id = std::move(id), token](UIInGameViewModel& self) {
          return self.CatchZavoApiAsync(cell, id, token);
        });
  });
  CommandServer->Send(command);
}

void UIInGameViewModel::FinishGameWidthGenerateCommand() {
  if (!CommandCache || !CommandServer) return;
  std::weak_ptr<UIInGameViewModel> weak = self_;
  auto command = CommandCache->FinishGameCommandCache->Get();
  command->SetParameter([weak](plat::CancellationToken token) {
    return CallWith<std::shared_ptr<FinishGameApiResult>>(
        weak.lock(), [token](UIInGameViewModel& self) { return self.FinishGameApiAsync(token); });
  });
  CommandServer->Send(command);
}

void UIInGameViewModel::GetDeckDetailApi(DeckPosition deckPosition) {
  if (!CommandCache || !CommandServer) return;
  std::weak_ptr<UIInGameViewModel> weak = self_;
  auto command = CommandCache->SetDeckInfoCommandCache->Get();
  command->SetParameter(deckPosition, [weak](DeckPosition cell, plat::CancellationToken token) {
    return CallDeckInfo(weak.lock(), cell, token);
  });
  CommandServer->Send(command);
}

// --- server calls ----------------------------------------------------------------------------

plat::Task<std::shared_ptr<GetInGameInfoApiResult>> UIInGameViewModel::OpenGameApiAsync(plat::CancellationToken token) {
  // The rate is loaded first, so the dollar text is settled before the deck arrives. A failed rate
  // request only empties the rate and hides the text; the opening goes on.
  plat::Task<> rates = OnGetUsdAutoRatesAsync(token);
  co_await rates;
  UpdateUsdValue();

  auto gameInfo = services_.gameInfoService;
  // Data prepared before the page opened spares a second request. Only energy and deck are taken
  // over; without a record the code falls through to the server.
  if (gameInfo && gameInfo->IsPrepareStartingGameCached()) {
    plat::Task<PrepareStartingGameEntity> prepare = gameInfo->PrepareStartingGameAsync(token);
    const PrepareStartingGameEntity prepared = co_await prepare;
    if (const auto& record = prepared.Record()) {
      auto result = std::make_shared<GetInGameInfoApiResult>();
      result->energy = record->energy;
      result->deck = record->deck;
      co_return result;
    }
  }

  plat::Task<std::shared_ptr<GetInGameInfoGraphQLApi>> info = RunInGameInfoAsync(token);
  const std::shared_ptr<GetInGameInfoGraphQLApi> infoApi = co_await info;
  // Null when the request brought no result; the command receives it as it is.
  co_return infoApi->GetResult();
}

void UIInGameViewModel::ApplyGameModes(const GamePollResult& result) {
  if (!GameRuntimeState) return;
  // A missing level counts as 0, which also turns auto-fishing off; any level above 0 turns it on.
  GameRuntimeState->AutoFishingLevel = result.autoFishingLevel.value_or(0);
  GameRuntimeState->IsAutoFishingOn = result.autoFishingLevel.has_value() && *result.autoFishingLevel > 0;
  GameRuntimeState->IsQuickZavo = result.quickFishingAvailable;
}

plat::Task<std::shared_ptr<GamePollResult>> UIInGameViewModel::StartGameApiAsync(plat::CancellationToken token) {
  std::shared_ptr<GamePollResult> result;
  // GamePlay begins a new game on the server, while Restart polls the one already running. Any
  // other mode sends neither request and returns null after the tackle data is loaded.
  if (DisplayMode == InGameDisplayMode::GamePlay) {
    auto api = std::make_shared<StartGameGraphQLApi>();
    api->SetClientTime(plat::DateTime::UtcNow());
    plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
    co_await run;
    if (const auto reply = api->GetResult()) result = reply->startGame;
    if (result) ApplyGameModes(*result);
  } else if (DisplayMode == InGameDisplayMode::Restart) {
    auto api = std::make_shared<PollGameGraphQLApi>();
    plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
    co_await run;
    if (const auto reply = api->GetResult()) result = reply->pollGame;
    if (result) ApplyGameModes(*result);
    // Catches made before the page was opened again are known only to the server, so the summary
    // refills the counters and the points.
    auto summaryApi = std::make_shared<CurrentGameSummaryGraphQLApi>();
    plat::Task<> summaryRun = kiv::KivDataApi::ExecuteAsync(summaryApi, token);
    co_await summaryRun;
    if (const auto summary = summaryApi->GetResult(); summary && summary->currentGameSummary) {
      SetZavoStatusData(*summary->currentGameSummary);
    }
  }
  // Awaited in every mode and before returning, so the cells' hearts and hit rates are in the
  // runtime state when the command gets its result.
  plat::Task<> tackles = GetTackleHpAndCommissionApiAsync(token);
  co_await tackles;
  co_return result;
}

plat::Task<> UIInGameViewModel::GetTackleHpAndCommissionApiAsync(plat::CancellationToken token) {
  // Two decks are read in turn: this one supplies what the cells are made of (commission, main
  // zavo type, tackle image), and the current game's deck further down supplies hearts and hit
  // rates.
  std::shared_ptr<Deck> deck;
  auto gameInfo = services_.gameInfoService;
  if (gameInfo && gameInfo->IsPrepareStartingGameCached()) {
    plat::Task<PrepareStartingGameEntity> prepare = gameInfo->PrepareStartingGameAsync(token);
    const PrepareStartingGameEntity prepared = co_await prepare;
    if (prepared.Record()) deck = prepared.Record()->deck;
  }
  if (!deck) {
    auto infoApi = std::make_shared<GetInGameInfoGraphQLApi>();
    plat::Task<bool> infoRun = RunInGameOperation(infoApi, token);
    const bool infoOk = co_await infoRun;
    // Leaves before the hearts check at the end, so this failure does not publish TimeUp.
    if (!infoOk) co_return;
    deck = infoApi->GetResult()->deck;
  }
  InGameRuntimeState* state = GameRuntimeState.get();
  if (state && deck && deck->items) {
    for (const auto& item : *deck->items) {
      if (!item) continue;
      const DeckPosition position(item->position);
      // Positions count from 1 and the arrays from 0, so position 1 is index 0. The check must
      // come before the index is used: position 0 would wrap round to a huge unsigned number.
      if (!InGameRuntimeState::IsDeckCell(position)) continue;
      const auto index = static_cast<std::size_t>(item->position - 1);
      if (item->land) {
        state->LandDataArray[index].CommissionRate = static_cast<std::int32_t>(item->land->commissionRate);
        state->LandDataArray[index].MajorZavoType = item->land->majorZavoTypeValue();
      }
      if (item->tackle && item->tackle->imageUrl) state->TackleStateDataArray[index].TackleImageUrl = *item->tackle->imageUrl;
    }
  }

  auto currentApi = std::make_shared<CurrentGameDeckGraphQLApi>();
  plat::Task<> currentRun = kiv::KivDataApi::ExecuteAsync(currentApi, token);
  co_await currentRun;
  const auto current = currentApi->GetResult();
  const std::shared_ptr<Deck> currentDeck = current ? current->currentGameDeck : nullptr;
  bool anyHearts = false;
  if (currentDeck && currentDeck->items) {
    for (const auto& item : *currentDeck->items) {
      if (!item) continue;
      // A cell without a tackle counts as 0 hearts and is therefore treated like one whose tackle
      // is worn out.
      const float hearts = item->tackle ? item->tackle->durabilityHearts : 0.0f;
      if (hearts > 0) anyHearts = true;
      const DeckPosition position(item->position);
      if (state && InGameRuntimeState::IsDeckCell(position)) {
        // Stored for every deck cell, including those at 0.
        state->TackleStateDataArray[static_cast<std::size_t>(item->position - 1)].PreDurabilityHearts = hearts;
      }
      if (hearts <= 0 && InGameRuntimeState::IsDeckCell(position)) {
        // The job is held weakly; if it is gone the break action is left out, but the cell is
        // still drawn as broken.
        if (const auto job = services_.tackleActionJob.lock()) {
          job->PlayAction(position, InGameTackleActionKind::Broken, {}, true, false, false);
        }
        ShowBrokenCell(position);
      }
    }
  }
  // anyHearts can only have become true inside the loop over currentDeck's items, so currentDeck
  // is not null here.
  if (anyHearts && state && currentDeck->hitRates) {
    for (const auto& rate : *currentDeck->hitRates) {
      if (!rate || !InGameRuntimeState::IsDeckCell(DeckPosition(rate->position))) continue;
      state->LandDataArray[static_cast<std::size_t>(rate->position - 1)].HitRate = rate;
      // A rate the server left out is shown as "0".
      FishingDeckUtil::ShowHitRate(DeckPosition(rate->position), rate->sRate.value_or("0"), rate->mRate.value_or("0"),
                                   rate->lRate.value_or("0"), rate->xRate.value_or("0"));
    }
  }
  // A game in which no tackle can zavo ends at once.
  if (!anyHearts) kiv::KivEvent::Publish(InGameEvent::TimeUp, InGameEvent::EventAtt);
}

void UIInGameViewModel::ShowBrokenCell(DeckPosition position) {
  const auto service = services_.fishingDeckService;
  if (!service) return;
  // The broken look is set in two places: the cell's view model carries the mode, and the cell on
  // the deck gets its colour directly. Each is skipped on its own if it is missing.
  if (service->_viewModel) {
    if (const auto cell = service->_viewModel->GetDeckCellViewModel(position)) {
      cell->DisplayMode = FishingDeckCellDisplayMode::InGameBreak;
      cell->SetChanged();
    }
  }
  if (const auto deck = service->GetFishingDeck()) {
    if (const auto cell = deck->GetCell(position)) cell->SetLandColorBreak();
  }
}

plat::Task<std::shared_ptr<GamePollResult>> UIInGameViewModel::PollGameApiAsync(plat::CancellationToken token) {
  auto api = std::make_shared<PollGameGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
  co_await run;
  const auto reply = api->GetResult();
  // Only hands the reply on. ApplyGameModes is left to the start of the game, so a poll does not
  // put IsAutoFishingOn back to what the level implies.
  co_return reply ? reply->pollGame : nullptr;
}

plat::Task<std::shared_ptr<CatchZavoApiResult>> UIInGameViewModel::CatchZavoApiAsync(DeckPosition /*deckPosition*/,
                                                                                     std::string hitId,
                                                                                     plat::CancellationToken token) {
  auto api = std::make_shared<CatchZavoGraphQLApi>();
  // Kept in a local as well as given to the request, because the errors are read from it after the
  // call.
  auto extra = std::make_shared<ProjectGraphQlExtraData>();
  extra->IsDisableFatalError = true;
  api->SetExtraData(extra);
  // Stored before the request goes out, so the state already names this hit while the reply is
  // pending.
  if (GameRuntimeState) GameRuntimeState->HitId = hitId;
  api->SetHitId(hitId);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
  co_await run;
  // A request can end in Success and still carry a server error, so all three signs are checked.
  // Any of them turns the catch into a null result, which the command can tell from a real one.
  if (api->ResultType() != kiv::DataApiResultType::Success || extra->IsServerErrorCommon || !extra->ErrorMessage.empty()) {
    co_return nullptr;
  }
  co_return api->GetResult();
}

plat::Task<> UIInGameViewModel::WaitTackleCutSceneQueueEmptyAsync(plat::CancellationToken token) {
  auto state = GameRuntimeState;
  if (!state) co_return;
  // The local shared pointer above stays in the coroutine's frame, so the raw pointer remains
  // valid through the wait. The lambda's references point into the same frame.
  const InGameRuntimeState* raw = state.get();
  // A presentation that never ends must not hold the finish back for ever.
  const plat::DateTime deadline = plat::DateTime::UtcNow() + plat::TimeSpan::FromSeconds(TackleCutSceneWaitLimitSec);
  co_await plat::WaitUntil(
      [&raw, &deadline] { return raw->TackleCutSceneRequestQueue.empty() || plat::DateTime::UtcNow() >= deadline; },
      plat::PlayerLoopTiming::Update, token);
  // Reached either with an empty queue or at the deadline. In the second case the queue is left as
  // it is and only a warning is logged.
  if (!raw->TackleCutSceneRequestQueue.empty()) {
    kiv::KivLog::WarningLog([&] {
      return "the finish goes on with " + std::to_string(raw->TackleCutSceneRequestQueue.size()) +
             " catch presentations still queued";
    });
  }
}

plat::Task<std::shared_ptr<FinishGameApiResult>> UIInGameViewModel::FinishGameApiAsync(plat::CancellationToken token) {
  // The finish request is sent after the wait, so the server closes the game only once the
  // presentations have played or the time limit has passed.
  plat::Task<> wait = WaitTackleCutSceneQueueEmptyAsync(token);
  co_await wait;
  auto api = std::make_shared<FinishGameGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
  co_await run;
  auto result = api->GetResult();
  if (auto gameInfo = services_.gameInfoService) {
    if (result) GameInfoService::SendInGameResultAnalytics(*result);
    // Cleared even when the finish brought no result, since the prepared deck belonged to the game
    // that has just ended. Left in place, it would be used for the next opening.
    gameInfo->ClearPrepareStartingGameCache();
  }
  co_return result;
}

plat::Task<> UIInGameViewModel::GetDeckInfoApiAsync(DeckPosition deckPosition, plat::CancellationToken token) {
  plat::Task<std::shared_ptr<GetInGameInfoGraphQLApi>> info = RunInGameInfoAsync(token);
  const std::shared_ptr<GetInGameInfoGraphQLApi> infoApi = co_await info;
  // A failed request leaves the panel with the data it had and sends no change notice.
  if (infoApi->ResultType() != kiv::DataApiResultType::Success || !infoApi->GetResult()) co_return;
  const std::shared_ptr<Deck> deck = infoApi->GetResult()->deck;
  const std::shared_ptr<DeckItem> item = deck ? AtPosition(deck->items, deckPosition) : nullptr;
  auto panel = SetDisplayViewModel;
  if (!item || !panel) {
    if (!item) {
      kiv::KivLog::WarningLog([deckPosition] {
        return "the deck lists no cell " + std::to_string(deckPosition.Value) + "; the cell panel keeps its data";
      });
    }
    co_return;
  }
  // Each part is cleared before it is filled, so a cell without a land, tackle or item does not
  // show the one from the cell viewed before.
  panel->LandDetailInfoData = nullptr;
  if (item->land) {
    panel->LandDetailInfoData = std::make_shared<UILandDetailInfoViewModel>();
    panel->LandDetailInfoData->SetLand(*item->land);
  }
  panel->TackleDetailInfoData = nullptr;
  if (item->tackle) {
    panel->TackleDetailInfoData = std::make_shared<UITackleDetailInfoViewModel>();
    panel->TackleDetailInfoData->SetTackle(*item->tackle);
  }
  panel->ItemDetailInfoData = nullptr;
  if (item->item) {
    panel->ItemDetailInfoData = std::make_shared<UIItemDetailInfoViewModel>();
    panel->ItemDetailInfoData->SetItem(*item->item);
  }
  panel->DeckPosition = deckPosition;

  const std::shared_ptr<DeckSkill> skill = AtPosition(deck->skills, deckPosition);
  const std::shared_ptr<DeckSkillEffectSummary> summary = skill ? skill->effectSummary : nullptr;
  // The pointer to member lets one lambda read all six effects. A cell without a skill or summary
  // gives 0 for each of them.
  const auto value = [&summary](std::optional<std::string> DeckSkillEffectSummary::*field) {
    return summary ? ParseFloatOrZero((*summary).*field) : 0.0f;
  };
  panel->BonusValue = value(&DeckSkillEffectSummary::bonus);
  panel->AutoRepairValue = value(&DeckSkillEffectSummary::autoRepair);
  panel->ShieldValue = value(&DeckSkillEffectSummary::shield);
  panel->ReelValue = value(&DeckSkillEffectSummary::reelBoost);
  panel->LureValue = value(&DeckSkillEffectSummary::lureBoost);
  panel->RevivalValue = value(&DeckSkillEffectSummary::revival);

  // The hearts the tackle has now, in this game.
  auto currentApi = std::make_shared<CurrentGameDeckGraphQLApi>();
  plat::Task<> currentRun = kiv::KivDataApi::ExecuteAsync(currentApi, token);
  co_await currentRun;
  const auto current = currentApi->GetResult();
  const std::shared_ptr<Deck> currentDeck = current ? current->currentGameDeck : nullptr;
  const std::shared_ptr<DeckItem> currentItem = currentDeck ? AtPosition(currentDeck->items, deckPosition) : nullptr;
  // Falls to 0 when the request fails, the cell is not listed or it has no tackle.
  const float hearts = currentItem && currentItem->tackle ? currentItem->tackle->durabilityHearts : 0.0f;
  if (panel->TackleDetailInfoData && panel->TackleDetailInfoData->TackleStatusViewModel) {
    panel->TackleDetailInfoData->TackleStatusViewModel->Hp = hearts;
  }
  // One notice at the end, after the second request, so the panel redraws once with the details
  // and the current hearts together.
  panel->SetChanged();
}

plat::Task<> UIInGameViewModel::OnGetUsdAutoRatesAsync(plat::CancellationToken token) {
  // Cleared before the request, so a failure leaves no rate at all and the view hides the dollar
  // text instead of using an old rate.
  usdRateUt_.reset();
  auto api = std::make_shared<GetUsdAutoRatesGraphQLApi>();
  plat::Task<bool> run = RunInGameOperation(api, token);
  const bool ok = co_await run;
  if (!ok || !api->GetResult()->usdAutoRates || !api->GetResult()->usdAutoRates->ut) co_return;
  const std::optional<plat::Decimal> rate = plat::Decimal::TryParse(*api->GetResult()->usdAutoRates->ut);
  // A rate of zero or below is treated like a missing one.
  if (rate && *rate > plat::Decimal()) usdRateUt_ = rate;
}

void UIInGameViewModel::UpdateUsdValue() {
  // Reads the points as they stand now, so it must be called again after either the points or the
  // rate change. Without a rate UsdValue is empty, which makes UpdateUsdText hide the text.
  const plat::Decimal points = PointIconAndValueViewModel ? PointIconAndValueViewModel->Value : plat::Decimal::Zero;
  UsdValue = usdRateUt_ ? UsdEquivalentText::CalcUtUsdValue(points, *usdRateUt_) : std::nullopt;
  if (auto ui = services_.uiInGame.lock()) ui->UpdateUsdText(UsdValue);
}

void UIInGameViewModel::SetZavoStatusData(const GameSummary& gameSummary) {
  if (ZavoStatusViewModel && gameSummary.zavoTypeSummaries) {
    for (const auto& summary : *gameSummary.zavoTypeSummaries) {
      if (!summary) continue;
      UIGetZavoStatusViewModel* slot = nullptr;
      // The size in the summary picks the slot, not its place in the list. An unknown size gives
      // no slot and is skipped; a size the summary leaves out keeps its old numbers.
      switch (ParseEnum<EZavoType>(summary->zavoType)) {
        case EZavoType::S: slot = ZavoStatusViewModel->ZavoStatus1.get(); break;
        case EZavoType::M: slot = ZavoStatusViewModel->ZavoStatus2.get(); break;
        case EZavoType::L: slot = ZavoStatusViewModel->ZavoStatus3.get(); break;
        case EZavoType::X: slot = ZavoStatusViewModel->ZavoStatus4.get(); break;
        default: break;
      }
      if (!slot) continue;
      // Counts and points are replaced, not added, so applying the same summary twice changes
      // nothing.
      slot->ZavoCount = summary->count;
      slot->PointValue = FirstUtAmount(summary->yields);
      slot->SetChanged();
    }
    ZavoStatusViewModel->SetChanged();
  }
  if (PointIconAndValueViewModel) {
    // The total comes from the summary's own yields and is not summed from the four sizes.
    PointIconAndValueViewModel->Value = FirstUtAmount(gameSummary.yields);
    PointIconAndValueViewModel->SetChanged();
  }
  // Last, because it calculates from the points value set just above.
  UpdateUsdValue();
}

// --- offline twin ----------------------------------------------------------------------------

void UIInGameTestMainViewModel::OpenGameWidthGenerateCommand() {
  // Only the interface form of the parameter is looked at here; for the concrete form the mode
  // chosen by LoadAsync stays.
  if (const auto* page = std::any_cast<std::shared_ptr<kiv::IPageParameter>>(&Parameter)) {
    if (const auto* inGame = dynamic_cast<const InGamePageParameter*>(page->get())) DisplayMode = inGame->DisplayMode;
  }
  if (PageFooterViewModel) {
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
  }
  // Sent without SetParameter, so this call gives the command neither a seed nor a request
  // delegate.
  if (CommandCache && CommandServer) CommandServer->Send(CommandCache->OpenGameCommandCache->Get());
  GetTackleHpAndCommissionApiAsync({}).Forget();  // forget: completes at once offline
}

plat::Task<> UIInGameTestMainViewModel::GetTackleHpAndCommissionApiAsync(plat::CancellationToken) {
  if (!GameRuntimeState) co_return;
  // Every cell gets the same image and 4.2 hearts, so no cell is shown as broken and TimeUp is not
  // published from here.
  for (auto& cell : GameRuntimeState->TackleStateDataArray) {
    cell.TackleImageUrl = OfflineTackleImageUrl;
    cell.PreDurabilityHearts = 4.2f;
  }
  co_return;
}

plat::Task<std::shared_ptr<GamePollResult>> UIInGameTestMainViewModel::StartGameApiAsync(plat::CancellationToken) {
  if (GameRuntimeState) {
    GameRuntimeState->IsAutoFishingOn = false;
    if (StaminaInfoViewModel) GameRuntimeState->GameStartStaminaValue = StaminaInfoViewModel->DeckNumGaugeValue;
    // No server reply sets the end offline, so the game is given five minutes from now.
    GameRuntimeState->GameEndTime = plat::DateTime::UtcNow().AddSeconds(300);
  }
  // An empty but non-null result, unlike the null that a request without a reply would give.
  co_return std::make_shared<GamePollResult>();
}

plat::Task<> UIInGameTestMainViewModel::GetDeckInfoApiAsync(DeckPosition deckPosition, plat::CancellationToken) {
  if (SetDisplayViewModel) {
    // Only the chosen cell changes; the land, tackle and item details stay as they are.
    SetDisplayViewModel->DeckPosition = deckPosition;
    SetDisplayViewModel->SetChanged();
  }
  co_return;
}

plat::Task<std::shared_ptr<FinishGameApiResult>> UIInGameTestMainViewModel::FinishGameApiAsync(
    plat::CancellationToken token) {
  // The same wait as online, so the queued presentations get their time here too. No request,
  // analytics or cache clearing follows.
  plat::Task<> wait = WaitTackleCutSceneQueueEmptyAsync(token);
  co_await wait;
  co_return nullptr;
}

}  // namespace nerolu
