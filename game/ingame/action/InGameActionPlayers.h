#pragma once
// The action-state players of a fishing game as the systems see them, and the checked
// way a kind reaches the one player class it serves.
//   tackle and multi-hit players: owner the deck cell, parameter InGameTackleActionParameter
//   skill-effect player:          owner the deck,      parameter InGameSkillEffectParameter
//   cut-scene player:             owner the cut-scene job (InGamePlayCutSceneActionJobSystem.h)
//   random-event player:          owner the random job    (InGamePlayRandomJobSystem.h)

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/log/KivLog.h"
#include "framework/logic/actionstate/ActionStatePlayer.h"
#include "game/ingame/state/InGameCatchZavoParameter.h"
#include "game/ingame/state/InGameSkillEffectParameter.h"

namespace nerolu {

class FishingDeck;
class FishingDeckCell;

using InGameTackleActionPlayer = kiv::ActionStatePlayer<FishingDeckCell, InGameTackleActionParameter>;
using InGameSkillEffectActionPlayer = kiv::ActionStatePlayer<FishingDeck, InGameSkillEffectParameter>;

/// "<kind><what>", appended in place (gcc 12 at -O3 misjudges the bounds of a
/// concatenated temporary string in these log lines).
[[nodiscard]] inline std::string InGameKindMessage(std::string_view kind, std::string_view what) {
  std::string message;
  message.reserve(kind.size() + what.size());
  message.append(kind).append(what);
  return message;
}

/// The request's player as `TPlayer` when it is one and its owner is still there; else
/// logs why (naming `kindName`) and returns null, and the kind completes the request.
template <class TPlayer>
[[nodiscard]] std::shared_ptr<TPlayer> InGameActionPlayerAs(const std::weak_ptr<kiv::IActionStatePlayer>& player,
                                                             const char* kindName) {
  const std::shared_ptr<kiv::IActionStatePlayer> held = player.lock();
  if (!held) {
    kiv::KivLog::WarningLog([kindName] { return InGameKindMessage(kindName, ": the requesting player is gone"); });
    return nullptr;
  }
  auto typed = std::dynamic_pointer_cast<TPlayer>(held);
  if (!typed) {
    kiv::KivLog::ErrorLog(
        [kindName] { return InGameKindMessage(kindName, ": the requesting player is not of the class this kind serves"); });
    return nullptr;
  }
  if (!typed->Owner()) {
    kiv::KivLog::WarningLog([kindName] { return InGameKindMessage(kindName, ": the requesting player's owner is gone"); });
    return nullptr;
  }
  return typed;
}

}  // namespace nerolu
