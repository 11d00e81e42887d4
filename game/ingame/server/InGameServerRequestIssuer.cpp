/*
 * Fills a cached command for each operation and hands it to the command server; no method returns
 * a result, and the cache and server pointers must be non-null because they are used unchecked.
 */
#include "game/ingame/server/InGameServerRequestIssuer.h"

namespace nerolu {

void InGameServerRequestIssuer::OpenGameWidthGenerateCommand() {
  auto command = cache_->OpenGameCommandCache->Get();
  // A seed is created for each open request, not kept in the issuer.
  command->SetParameter(CreateInGameSeed(), calls_.openGame);
  server_->Send(command);
}

void InGameServerRequestIssuer::StartGameWidthGenerateCommand() {
  auto command = cache_->StartGameCommandCache->Get();
  command->SetParameter(calls_.startGame);
  server_->Send(command);
}

void InGameServerRequestIssuer::PollGameWidthGenerateCommand() {
  auto command = cache_->PollGameCommandCache->Get();
  command->SetParameter(calls_.pollGame);
  server_->Send(command);
}

void InGameServerRequestIssuer::CatchZavoWidthGenerateCommand(DeckPosition deckPosition, const std::string& hitId) {
  auto command = cache_->CatchZavoCommandCache->Get();
  // Repeated hit ids are not filtered here; the caller has to do that.
  command->SetParameter(deckPosition, hitId, calls_.catchZavo);
  server_->Send(command);
}

void InGameServerRequestIssuer::FinishGameWidthGenerateCommand() {
  auto command = cache_->FinishGameCommandCache->Get();
  command->SetParameter(calls_.finishGame);
  server_->Send(command);
}

}  // namespace nerolu
