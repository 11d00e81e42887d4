/*
 * Runs the server calls of a game session inside one common frame and spreads their replies over
 * the shared runtime state and the view models. Execute starts ExecuteAsync, which awaits the
 * command's Body and then does the closing steps whether Body succeeded or threw. Opening prepares
 * the deck, stamina gauge, random generator and effect data; starting clears the old hits and
 * applies the first poll reply; polling applies later ones; finishing stores the final result.
 * InGameRuntimeState is the link between them, so values written by one command are read or
 * replaced by the next. The command pools and the factory that recreates commands by name are here
 * too.
 */
#include "game/ingame/command/InGameCommands.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/core/log/KivLogTag.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/boot/ProjectRegistrations.h"
#include "game/deck/cell/FishingDeckCellViewModel.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ingame/command/InGameResultIngest.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/protocol/AllRecords.h"
#include "game/ui/parts/ingame/UIInGameZavoStatusViewModel.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

// --- the common frame ----------------------------------------------------------------------

template <class T>
void InGameCommandBase<T>::Execute(plat::CancellationToken token) {
  // The coroutine takes its token by value, so it owns one for its whole run even after Execute
  // has returned.
  plat::Task<> task = ExecuteAsync(std::move(token));
  // forget: the command server holds the command until it ends; a failure goes on to the framework's exception handling
  task.Forget();
}

// Closing steps cannot be left to the end of the try block, since an exception from Body would
// skip them. The failure is therefore stored, the steps run in a fixed order, and it is rethrown
// last.
template <class T>
plat::Task<> InGameCommandBase<T>::ExecuteAsync(plat::CancellationToken token) {
  // Keeps the command alive across the suspension in Body, even if the other owners let go of it
  // meanwhile. It also requires that the command is owned by a shared_ptr when it is run.
  const std::shared_ptr<kiv::ICommand> keep = this->shared_from_this();
  kiv::KivUI::DisableLoading();
  std::exception_ptr failure;
  try {
    co_await Body(token);
  } catch (...) {
    failure = std::current_exception();
  }
  kiv::KivUI::EnableLoading();
  // An id of 0 means that no event is published; CatchZavoCommand and SetDeckInfoCommand rely on
  // this because they do not override EndEventId.
  if (const std::int64_t endEvent = EndEventId(); endEvent != 0) {
    try {
      kiv::KivEvent::Publish(endEvent, InGameEvent::EventAtt);
    } catch (...) {
      // The first failure wins: an exception from an event handler is kept only if Body itself
      // succeeded. Catching it here also makes sure that SetEnd is still reached.
      if (!failure) failure = std::current_exception();
    }
  }
  // Comes after the end event, so handlers run while the command still counts as running, and
  // before the rethrow, which would otherwise leave it running forever.
  this->SetEnd();
  if (failure) std::rethrow_exception(failure);
}

// The frame's member functions are defined in this source file and not in the header, so each
// command class needs an explicit instantiation here. A new command without such a line fails to
// link.
template class InGameCommandBase<OpenGameCommand>;
template class InGameCommandBase<StartGameCommand>;
template class InGameCommandBase<PollGameCommand>;
template class InGameCommandBase<CatchZavoCommand>;
template class InGameCommandBase<FinishGameCommand>;
template class InGameCommandBase<SetDeckInfoCommand>;

// --- open --------------------------------------------------------------------------------

OpenGameCommand& OpenGameCommand::SetParameter(std::int32_t argRandomSeed, ApiFunc argOpenGameApiAsyncFunc) {
  randomSeed = argRandomSeed;
  openGameApiAsyncFunc_ = std::move(argOpenGameApiAsyncFunc);
  return *this;
}

// Adds the seed and the reply to what DeepCopyBase provides. Only the pointer to the reply is
// copied, so both commands share one result object.
std::shared_ptr<kiv::ICommand> OpenGameCommand::DeepCopy() const {
  auto copy = DeepCopyBase();
  copy->randomSeed = randomSeed;
  copy->apiInGameInfoResult = apiInGameInfoResult;
  return copy;
}

// A field that is already set is kept, so an object assigned beforehand is not replaced. Whatever
// cannot be resolved stays null, and the code below then skips the part that needs it.
void OpenGameCommand::Inject(plat::di::IObjectResolver& resolver) {
  if (!InjectedStaminaInfoViewModel) InjectedStaminaInfoViewModel = resolver.TryResolve<UIInGameStaminaInfoViewModel>();
  if (!InjectedRandomGenerator) InjectedRandomGenerator = resolver.TryResolve<InGameRandom>();
  if (!InjectedRuntimeState) InjectedRuntimeState = resolver.TryResolve<InGameRuntimeState>();
  if (!InjectedFishingDeckService) InjectedFishingDeckService = resolver.TryResolve<FishingDeckService>();
  if (!InjectedZavoStatusViewModel) InjectedZavoStatusViewModel = resolver.TryResolve<UIInGameZavoStatusViewModel>();
}

std::int64_t OpenGameCommand::EndEventId() const noexcept { return InGameEvent::PreInitGame; }

plat::Task<> OpenGameCommand::Body(plat::CancellationToken token) {
  std::shared_ptr<GetInGameInfoApiResult> result;
  if (openGameApiAsyncFunc_) {
    plat::Task<std::shared_ptr<GetInGameInfoApiResult>> call = openGameApiAsyncFunc_(token);
    result = co_await call;
  }
  apiInGameInfoResult = result;
  // Reseeding happens even when the reply is absent, but not when the call throws, because the
  // exception leaves Body before this point.
  if (InjectedRandomGenerator) InjectedRandomGenerator->Reseed(randomSeed);
  if (result) ApplyResult(*result);
}

// Treats each target as optional: the deck, the stamina gauge, the runtime state and the zavo
// status are filled independently, so one missing object does not hold back the others.
void OpenGameCommand::ApplyResult(const GetInGameInfoApiResult& result) {
  const std::vector<std::shared_ptr<DeckItem>> noItems;
  // A reply without a deck or item list is handled as an empty deck, which still resets the models
  // below.
  const auto& items = result.deck && result.deck->items ? *result.deck->items : noItems;

  // The page's deck goes into its in-game look with one cell view model per cell of the reply.
  const auto deckModel = InjectedFishingDeckService ? InjectedFishingDeckService->_viewModel : nullptr;
  // The image size follows the page's current setting; without a deck model the 1024 images are
  // chosen.
  const bool small = deckModel && deckModel->LandImageSize == ELandImageSize::W512;
  std::vector<std::shared_ptr<FishingDeckCellViewModel>> cells;
  for (const auto& item : items) {
    if (!item) continue;
    auto cell = std::make_shared<FishingDeckCellViewModel>();
    cell->DeckPosition = DeckPosition(item->position);
    // The tackle alone decides the mode: a cell with land but no tackle shows only its land.
    cell->DisplayMode = item->tackle ? FishingDeckCellDisplayMode::InGameActive : FishingDeckCellDisplayMode::InGameLandOnly;
    std::string landId;
    std::string landImageUrl;
    std::string landMaskImageUrl;
    std::string atlasType;
    std::string atlasImageUrl;
    if (item->tackle) {
      // A missing id is replaced by "-1" and then treated like a "-1" sent by the server: TackleId
      // keeps its default value.
      if (const std::string tackleId = item->tackle->id.value_or("-1"); tackleId != "-1")
        cell->TackleId = ::nerolu::TackleId(std::optional<std::string>(tackleId));
      cell->ReelType = item->tackle->reelTypeValue();
      cell->Rarity = item->tackle->rarityValue();
      atlasType = item->tackle->atlasType.value_or("");
      atlasImageUrl = item->tackle->atlasImageUrl.value_or("");
    }
    if (item->land) {
      landId = item->land->id.value_or("");
      landImageUrl = (small ? item->land->imageUrl512 : item->land->imageUrl1024).value_or("");
      landMaskImageUrl = item->land->maskImageUrl.value_or("");
      cell->LandImagePoolCenterX = item->land->imagePoolCenterX;
      cell->LandImagePoolCenterY = item->land->imagePoolCenterY;
    }
    // Assigned outside the land check, so a cell without land gets an id made from empty text.
    cell->LandId = ::nerolu::LandId(std::optional<std::string>(std::move(landId)));
    cell->LandImageUrl = std::move(landImageUrl);
    cell->LandMaskImageUrl = std::move(landMaskImageUrl);
    cell->AtlasType = std::move(atlasType);
    cell->AtlasImageUrl = std::move(atlasImageUrl);
    cells.push_back(std::move(cell));
  }
  std::vector<std::array<float, 3>> offsets;
  if (InjectedFishingDeckService && InjectedFishingDeckService->_deckSettings) {
    for (const glm::vec3& o : InjectedFishingDeckService->_deckSettings->inGameDetailOffsetPosList)
      offsets.push_back({o.x, o.y, o.z});
  }
  // Uses the number of cells actually built, without null entries, and has to run before the list
  // is moved into the deck model below.
  const std::array<float, 3> offset = PickInGameDetailOffset(offsets, cells.size());
  if (deckModel) {
    deckModel->IsInGame = true;
    deckModel->FishingDeckDisplayType = FishingDeckDisplayType::All;
    deckModel->FishingDeckBgType = FishingDeckBgType::Tile;
    deckModel->OffsetPosKeyString = "InGame";
    deckModel->IsSelectBlinkDisable = false;
    deckModel->DetailOffsetPos = glm::vec3(offset[0], offset[1], offset[2]);
    deckModel->DeckCellViewModelList = std::move(cells);
    // Called once after all the fields are set, so observers are notified of the finished deck and
    // not of a half-filled one.
    deckModel->SetChanged();
  }

  // Parsed once and used twice, for the gauge and for GameStartStaminaValue, so both begin with
  // the same value. Missing energy gives the default Stamina.
  const Stamina current = ParseStaminaText(result.energy ? result.energy->current : std::nullopt);
  if (InjectedStaminaInfoViewModel) {
    InjectedStaminaInfoViewModel->DeckNumGaugeValue = current;
    InjectedStaminaInfoViewModel->DeckNumGaugeMaxValue =
        ParseStaminaText(result.energy ? result.energy->max : std::nullopt);
  }
  if (InjectedRuntimeState) {
    InjectedRuntimeState->ItemUseEffectParameter = BuildItemUseEffectParameter(items);
    InjectedRuntimeState->SkillEffectParameterContainer =
        BuildSkillEffectParameterContainer(result.deck ? result.deck->skills : std::nullopt);
    InjectedRuntimeState->GameStartStaminaValue = current;
  }
  // The caught-zavo status gets four fresh slots (S, M, L, X; count and points 0).
  if (const auto& zavo = InjectedZavoStatusViewModel) {
    // Makes a new object for each slot, so nothing counted in an earlier game carries over and no
    // two slots share state.
    const auto fresh = [](EZavoType type) {
      auto slot = std::make_shared<UIGetZavoStatusViewModel>();
      slot->ZavoType = type;
      return slot;
    };
    zavo->ZavoStatus1 = fresh(EZavoType::S);
    zavo->ZavoStatus2 = fresh(EZavoType::M);
    zavo->ZavoStatus3 = fresh(EZavoType::L);
    zavo->ZavoStatus4 = fresh(EZavoType::X);
    zavo->SetChanged();
  }
}

// --- start and poll -------------------------------------------------------------------------------

StartGameCommand& StartGameCommand::SetParameter(ApiFunc argStartGameApiAsyncFunc) {
  startGameApiAsyncFunc_ = std::move(argStartGameApiAsyncFunc);
  return *this;
}

std::shared_ptr<kiv::ICommand> StartGameCommand::DeepCopy() const {
  auto copy = DeepCopyBase();
  copy->gamePollResult = gamePollResult;
  return copy;
}

void StartGameCommand::Inject(plat::di::IObjectResolver& resolver) {
  if (!InjectedRuntimeState) InjectedRuntimeState = resolver.TryResolve<InGameRuntimeState>();
}

std::int64_t StartGameCommand::EndEventId() const noexcept { return InGameEvent::PostPreStartGame; }

plat::Task<> StartGameCommand::Body(plat::CancellationToken token) {
  // Clearing comes before the call, so hits and tap sessions of an earlier game are gone even if
  // the start fails. Done after ApplyPollResult, it would wipe the hits the start reply has just
  // delivered.
  if (InjectedRuntimeState) {
    InjectedRuntimeState->LatestPollingResult.Reset();
    InjectedRuntimeState->ClearAllTapSessionHitIds();
  }
  std::shared_ptr<GamePollResult> result;
  if (startGameApiAsyncFunc_) {
    plat::Task<std::shared_ptr<GamePollResult>> call = startGameApiAsyncFunc_(token);
    result = co_await call;
  }
  gamePollResult = result;
  // The true flag makes ApplyPollResult record the game's end time and leave GameStartStaminaValue
  // as the open command set it.
  if (result && InjectedRuntimeState) ApplyPollResult(*InjectedRuntimeState, *result, true);
}

PollGameCommand& PollGameCommand::SetParameter(ApiFunc argGamePollApiAsyncFunc) {
  gamePollApiAsyncFunc_ = std::move(argGamePollApiAsyncFunc);
  return *this;
}

std::shared_ptr<kiv::ICommand> PollGameCommand::DeepCopy() const {
  auto copy = DeepCopyBase();
  copy->gamePollResult = gamePollResult;
  return copy;
}

void PollGameCommand::Inject(plat::di::IObjectResolver& resolver) {
  if (!InjectedRuntimeState) InjectedRuntimeState = resolver.TryResolve<InGameRuntimeState>();
}

std::int64_t PollGameCommand::EndEventId() const noexcept { return InGameEvent::PollGame; }

plat::Task<> PollGameCommand::Body(plat::CancellationToken token) {
  std::shared_ptr<GamePollResult> result;
  if (gamePollApiAsyncFunc_) {
    plat::Task<std::shared_ptr<GamePollResult>> call = gamePollApiAsyncFunc_(token);
    result = co_await call;
  }
  gamePollResult = result;
  // The false flag keeps the end time recorded at the start and takes the stamina from this reply
  // instead. Earlier hits are not cleared here; new ones are added to them.
  if (result && InjectedRuntimeState) ApplyPollResult(*InjectedRuntimeState, *result, false);
}

// --- finish and set-deck -----------------------------------------------------------------------------

FinishGameCommand& FinishGameCommand::SetParameter(ApiFunc argFinishGameApiAsyncFunc) {
  finishGameApiAsyncFunc_ = std::move(argFinishGameApiAsyncFunc);
  return *this;
}

std::shared_ptr<kiv::ICommand> FinishGameCommand::DeepCopy() const {
  auto copy = DeepCopyBase();
  copy->finishGameApiResult = finishGameApiResult;
  return copy;
}

void FinishGameCommand::Inject(plat::di::IObjectResolver& resolver) {
  if (!InjectedRuntimeState) InjectedRuntimeState = resolver.TryResolve<InGameRuntimeState>();
}

std::int64_t FinishGameCommand::EndEventId() const noexcept { return InGameEvent::FinishGame; }

// Without a delegate only the command's own result is cleared; the shared state keeps its value.
// If the call throws, neither of them changes.
plat::Task<> FinishGameCommand::Body(plat::CancellationToken token) {
  if (!finishGameApiAsyncFunc_) {
    finishGameApiResult = nullptr;
    co_return;
  }
  plat::Task<std::shared_ptr<FinishGameApiResult>> call = finishGameApiAsyncFunc_(token);
  std::shared_ptr<FinishGameApiResult> result = co_await call;
  finishGameApiResult = result;
  // Null is stored as well, so after a completed call the shared state matches this command's
  // result, even when the reply was empty.
  if (InjectedRuntimeState) InjectedRuntimeState->FinishGameApiResult = result;
}

SetDeckInfoCommand& SetDeckInfoCommand::SetParameter(DeckPosition argDeckPosition, ApiFunc argSetDeckInfoApiAsyncFunc) {
  deckPosition = argDeckPosition;
  setDeckInfoApiAsyncFunc_ = std::move(argSetDeckInfoApiAsyncFunc);
  return *this;
}

// There is no reply to carry over, so the base copy is enough; the deck position is not copied
// here.
std::shared_ptr<kiv::ICommand> SetDeckInfoCommand::DeepCopy() const { return DeepCopyBase(); }

plat::Task<> SetDeckInfoCommand::Body(plat::CancellationToken token) {
  // With no delegate the command still passes through the whole frame and ends normally, just
  // without a server call.
  if (!setDeckInfoApiAsyncFunc_) co_return;
  plat::Task<> call = setDeckInfoApiAsyncFunc_(deckPosition, token);
  co_await call;
}

// --- pools, factory, seed -----------------------------------------------------------------------------

InGameCommandCache::InGameCommandCache()
    : StartGameCommandCache(std::make_shared<kiv::CommandCache<StartGameCommand>>(true, 32, 32)),
      PollGameCommandCache(std::make_shared<kiv::CommandCache<PollGameCommand>>(true, 32, 32)),
      CatchZavoCommandCache(std::make_shared<kiv::CommandCache<CatchZavoCommand>>(true, 32, 32)),
      FinishGameCommandCache(std::make_shared<kiv::CommandCache<FinishGameCommand>>(true, 32, 32)),
      SetDeckInfoCommandCache(std::make_shared<kiv::CommandCache<SetDeckInfoCommand>>(true, 32, 32)),
      OpenGameCommandCache(std::make_shared<kiv::CommandCache<OpenGameCommand>>(true, 32, 32)) {}

// Reads nothing but the name, so a recreated command has no delegate, and running it makes no
// server call until SetParameter is used. Input that is not an object, a missing or non-text name
// and an unknown name all give null.
std::shared_ptr<kiv::ICommand> InGameCommandFactory::Create(const nlohmann::json& node) {
  if (!node.is_object()) return nullptr;
  const auto it = node.find("commandName");
  if (it == node.end() || !it->is_string()) return nullptr;
  const std::string& name = it->get_ref<const std::string&>();
  // The names have to match the ones the command classes pass to their base constructor, letter
  // for letter; a new command needs its own line here.
  if (name == "StartGameCommand") return std::make_shared<StartGameCommand>();
  if (name == "PollGameCommand") return std::make_shared<PollGameCommand>();
  if (name == "CatchZavoCommand") return std::make_shared<CatchZavoCommand>();
  if (name == "FinishGameCommand") return std::make_shared<FinishGameCommand>();
  if (name == "SetDeckInfoCommand") return std::make_shared<SetDeckInfoCommand>();
  if (name == "OpenGameCommand") return std::make_shared<OpenGameCommand>();
  return nullptr;
}

// Depends on the clock alone, so two calls within the same tick return the same seed.
std::int32_t CreateInGameSeed() { return RandomSeedFromTicks(plat::DateTime::UtcNow().Ticks()); }

}  // namespace nerolu
