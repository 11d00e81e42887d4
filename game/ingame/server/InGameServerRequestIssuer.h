#pragma once
// InGameServerRequestIssuer: the issuing half of the in-game view model: each operation
// takes a command from its pool, sets its parameters with the matching server call and
// sends it to the in-game command server (the open command's seed is CreateInGameSeed).
// The calls are the view model's delegates (the tests give their own).

#include <memory>
#include <string>

#include "game/ingame/command/InGameCommands.h"
#include "game/ingame/server/IInGameServerRequestViewModel.h"

namespace nerolu {

class InGameServerRequestIssuer final : public IInGameServerRequestViewModel {
 public:
  /// The server calls, one per command.
  struct Calls {
    OpenGameCommand::ApiFunc openGame;
    StartGameCommand::ApiFunc startGame;
    PollGameCommand::ApiFunc pollGame;
    CatchZavoCommand::ApiFunc catchZavo;
    FinishGameCommand::ApiFunc finishGame;
  };

  InGameServerRequestIssuer(Calls calls, std::shared_ptr<InGameCommandCache> cache,
                            std::shared_ptr<InGameCommandServer> server)
      : calls_(std::move(calls)), cache_(std::move(cache)), server_(std::move(server)) {}

  void OpenGameWidthGenerateCommand() override;
  void StartGameWidthGenerateCommand() override;
  void PollGameWidthGenerateCommand() override;
  void CatchZavoWidthGenerateCommand(DeckPosition deckPosition, const std::string& hitId) override;
  void FinishGameWidthGenerateCommand() override;

 private:
  Calls calls_;
  std::shared_ptr<InGameCommandCache> cache_;
  std::shared_ptr<InGameCommandServer> server_;
};

}  // namespace nerolu
