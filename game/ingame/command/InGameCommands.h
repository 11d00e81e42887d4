#pragma once
// The commands through which a fishing game talks to the game server: open, start, poll,
// catch a zavo, finish, and set a deck cell. Each holds its server call as a delegate that
// the in-game view model supplies, runs on the in-game command server (one command at a
// time, in the order sent), copies what the game needs from the result into the shared
// state and the screen's models, and the four flow commands announce their end with an
// in-game event.
//
// Every command runs in the same frame: the loading overlay is switched off while the
// call runs; the delegate (none: an absent result) and the result handling; then, on every
// way out, the overlay is switched on again, the end event is published (attribute
// "InGame"), whether the call succeeded or not, and the command ends (back to its pool).
// A failure then goes on to the framework's exception handling.
//
// Fields named Injected* are filled from the in-game scope the first time the command
// server runs the command (Inject); tests may set them directly.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/logic/command/CommandBase.h"
#include "framework/logic/command/CommandCache.h"
#include "framework/logic/command/CommandFactoryBase.h"
#include "framework/logic/command/CommandHistoryServer.h"
#include "framework/logic/command/CommandServer2.h"
#include "game/ingame/state/InGameRandom.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "game/ingame/stamina/UIInGameStaminaInfoViewModel.h"
#include "game/protocol/FishingRecords.h"
#include "game/protocol/ValueObjects.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class FishingDeckService;
class UIInGameZavoStatusViewModel;

/// The base of the in-game commands; it adds the common frame to the framework's base.
template <class T>
class InGameCommandBase : public kiv::CommandBase<T> {
 public:
  using kiv::CommandBase<T>::CommandBase;
  /// Starts ExecuteAsync without waiting; the command counts as running until it ends.
  void Execute(plat::CancellationToken token) override;
  /// The common frame around Body (see the file's comment).
  plat::Task<> ExecuteAsync(plat::CancellationToken token);

 protected:
  /// The call and the result handling.
  virtual plat::Task<> Body(plat::CancellationToken token) = 0;
  /// The end event's id; 0 for none.
  [[nodiscard]] virtual std::int64_t EndEventId() const noexcept { return 0; }
};

class OpenGameCommand final : public InGameCommandBase<OpenGameCommand> {
 public:
  using ApiFunc = std::function<plat::Task<std::shared_ptr<GetInGameInfoApiResult>>(plat::CancellationToken)>;
  OpenGameCommand() : InGameCommandBase("OpenGameCommand") {}
  OpenGameCommand& SetParameter(std::int32_t argRandomSeed, ApiFunc argOpenGameApiAsyncFunc);
  [[nodiscard]] std::shared_ptr<kiv::ICommand> DeepCopy() const override;
  void Inject(plat::di::IObjectResolver& resolver) override;

  std::int32_t randomSeed = 0;
  std::shared_ptr<GetInGameInfoApiResult> apiInGameInfoResult;
  std::shared_ptr<UIInGameStaminaInfoViewModel> InjectedStaminaInfoViewModel;
  std::shared_ptr<InGameRandom> InjectedRandomGenerator;
  std::shared_ptr<InGameRuntimeState> InjectedRuntimeState;
  /// The page's deck, set up for the game, and its caught-zavo status, reset.
  std::shared_ptr<FishingDeckService> InjectedFishingDeckService;
  std::shared_ptr<UIInGameZavoStatusViewModel> InjectedZavoStatusViewModel;

 protected:
  plat::Task<> Body(plat::CancellationToken token) override;
  [[nodiscard]] std::int64_t EndEventId() const noexcept override;

 private:
  void ApplyResult(const GetInGameInfoApiResult& result);
  ApiFunc openGameApiAsyncFunc_;
};

class StartGameCommand final : public InGameCommandBase<StartGameCommand> {
 public:
  using ApiFunc = std::function<plat::Task<std::shared_ptr<GamePollResult>>(plat::CancellationToken)>;
  StartGameCommand() : InGameCommandBase("StartGameCommand") {}
  StartGameCommand& SetParameter(ApiFunc argStartGameApiAsyncFunc);
  [[nodiscard]] std::shared_ptr<kiv::ICommand> DeepCopy() const override;
  void Inject(plat::di::IObjectResolver& resolver) override;

  std::shared_ptr<InGameRuntimeState> InjectedRuntimeState;
  std::shared_ptr<GamePollResult> gamePollResult;

 protected:
  plat::Task<> Body(plat::CancellationToken token) override;
  [[nodiscard]] std::int64_t EndEventId() const noexcept override;

 private:
  ApiFunc startGameApiAsyncFunc_;
};

class PollGameCommand final : public InGameCommandBase<PollGameCommand> {
 public:
  using ApiFunc = std::function<plat::Task<std::shared_ptr<GamePollResult>>(plat::CancellationToken)>;
  PollGameCommand() : InGameCommandBase("PollGameCommand") {}
  PollGameCommand& SetParameter(ApiFunc argGamePollApiAsyncFunc);
  [[nodiscard]] std::shared_ptr<kiv::ICommand> DeepCopy() const override;
  void Inject(plat::di::IObjectResolver& resolver) override;

  std::shared_ptr<InGameRuntimeState> InjectedRuntimeState;
  std::shared_ptr<GamePollResult> gamePollResult;

 protected:
  plat::Task<> Body(plat::CancellationToken token) override;
  [[nodiscard]] std::int64_t EndEventId() const noexcept override;

 private:
  ApiFunc gamePollApiAsyncFunc_;
};

class CatchZavoCommand final : public InGameCommandBase<CatchZavoCommand> {
 public:
  using ApiFunc = std::function<plat::Task<std::shared_ptr<CatchZavoApiResult>>(DeckPosition, std::string,
                                                                               plat::CancellationToken)>;
  CatchZavoCommand() : InGameCommandBase("CatchZavoCommand") {}
  CatchZavoCommand& SetParameter(DeckPosition argDeckPosition, std::string argHitId, ApiFunc argCatchZavoApiAsyncFunc);
  /// A new command holding the result only.
  [[nodiscard]] std::shared_ptr<kiv::ICommand> DeepCopy() const override;
  void Inject(plat::di::IObjectResolver& resolver) override;

  std::shared_ptr<InGameRuntimeState> InjectedRuntimeState;
  DeckPosition deckPosition;
  std::string hitId;
  std::shared_ptr<CatchZavoApiResult> catchZavoApiResult;

 protected:
  plat::Task<> Body(plat::CancellationToken token) override;

 private:
  ApiFunc catchZavoApiAsyncFunc_;
};

class FinishGameCommand final : public InGameCommandBase<FinishGameCommand> {
 public:
  using ApiFunc = std::function<plat::Task<std::shared_ptr<FinishGameApiResult>>(plat::CancellationToken)>;
  FinishGameCommand() : InGameCommandBase("FinishGameCommand") {}
  FinishGameCommand& SetParameter(ApiFunc argFinishGameApiAsyncFunc);
  [[nodiscard]] std::shared_ptr<kiv::ICommand> DeepCopy() const override;
  void Inject(plat::di::IObjectResolver& resolver) override;

  std::shared_ptr<InGameRuntimeState> InjectedRuntimeState;
  std::shared_ptr<FinishGameApiResult> finishGameApiResult;

 protected:
  plat::Task<> Body(plat::CancellationToken token) override;
  [[nodiscard]] std::int64_t EndEventId() const noexcept override;

 private:
  ApiFunc finishGameApiAsyncFunc_;
};

class SetDeckInfoCommand final : public InGameCommandBase<SetDeckInfoCommand> {
 public:
  using ApiFunc = std::function<plat::Task<>(DeckPosition, plat::CancellationToken)>;
  SetDeckInfoCommand() : InGameCommandBase("SetDeckInfoCommand") {}
  SetDeckInfoCommand& SetParameter(DeckPosition argDeckPosition, ApiFunc argSetDeckInfoApiAsyncFunc);
  [[nodiscard]] std::shared_ptr<kiv::ICommand> DeepCopy() const override;

  DeckPosition deckPosition;

 protected:
  plat::Task<> Body(plat::CancellationToken token) override;

 private:
  ApiFunc setDeckInfoApiAsyncFunc_;
};

/// One pool per command class (collection check on, capacity 32, at most 32 kept).
class InGameCommandCache {
 public:
  InGameCommandCache();
  std::shared_ptr<kiv::CommandCache<StartGameCommand>> StartGameCommandCache;
  std::shared_ptr<kiv::CommandCache<PollGameCommand>> PollGameCommandCache;
  std::shared_ptr<kiv::CommandCache<CatchZavoCommand>> CatchZavoCommandCache;
  std::shared_ptr<kiv::CommandCache<FinishGameCommand>> FinishGameCommandCache;
  std::shared_ptr<kiv::CommandCache<SetDeckInfoCommand>> SetDeckInfoCommandCache;
  std::shared_ptr<kiv::CommandCache<OpenGameCommand>> OpenGameCommandCache;
};

/// The framework's one-at-a-time command server under its in-game name.
class InGameCommandServer final : public kiv::CommandServer2 {};
/// The framework's command-history server under its in-game name.
class InGameCommandHistoryServer final : public kiv::CommandHistoryServer {};

/// Rebuilds the six commands from a saved history by "commandName".
class InGameCommandFactory final : public kiv::CommandFactoryBase {
 public:
  [[nodiscard]] std::shared_ptr<kiv::ICommand> Create(const nlohmann::json& node) override;
};

/// The seed of a new game: the low 32 bits of the current UTC time's tick count.
[[nodiscard]] std::int32_t CreateInGameSeed();

}  // namespace nerolu
