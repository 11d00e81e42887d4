#pragma once
// IInGameServerRequestViewModel: the in-game view model's operations through which the
// server-request system issues the game's server calls. Each takes the command of its
// kind from the command cache, gives it its parameters and the view model's server call,
// and sends it to the in-game command server. InGameServerRequestIssuer does exactly that
// over a set of calls; the in-game view model may use it or implement these itself.

#include <string>

#include "game/protocol/ValueObjects.h"

namespace nerolu {

class IInGameServerRequestViewModel {
 public:
  virtual ~IInGameServerRequestViewModel() = default;
  virtual void OpenGameWidthGenerateCommand() = 0;
  virtual void StartGameWidthGenerateCommand() = 0;
  virtual void PollGameWidthGenerateCommand() = 0;
  virtual void CatchZavoWidthGenerateCommand(DeckPosition deckPosition, const std::string& hitId) = 0;
  virtual void FinishGameWidthGenerateCommand() = 0;
};

}  // namespace nerolu
