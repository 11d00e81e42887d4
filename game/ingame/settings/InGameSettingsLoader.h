#pragma once
// Loads the in-game settings asset and the state settings it names, by address through the
// addressable controller: the *Address fields become the matching state-settings fields
// (null where the asset names none). A load that fails fails the task.

#include <memory>
#include <string>

#include "game/app/settings/InGameSettings.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

/// The in-game settings asset of the game.
inline constexpr const char* kInGameSettingsAddress = "Assets/Project/Runtime/Asset/Local/Page/InGame/InGameSettings.asset";

[[nodiscard]] plat::Task<std::shared_ptr<InGameSettings>> LoadInGameSettingsAsync(std::string address,
                                                                                  plat::CancellationToken token);

}  // namespace nerolu
