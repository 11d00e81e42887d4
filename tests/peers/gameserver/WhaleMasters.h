#pragma once
// The game's three whales as the server knows them: item masters with fixed ids (the
// beluga's lies above 2^63-1, so only an unsigned 64-bit reader keeps it), their names,
// and helpers that put whales out and record catches of them in the model.

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/peers/gameserver/GameModel.h"

namespace kiv::test::gameserver {

inline constexpr std::string_view kBlueWhaleMasterId = "1416089823333989123";
inline constexpr std::string_view kSpermWhaleMasterId = "7760128887569784472";
inline constexpr std::string_view kBelugaMasterId = "9972559094216680376";

/// "Blue Whale", "Sperm Whale" or "Beluga" for the three masters, else empty.
[[nodiscard]] std::string WhaleMasterName(std::string_view itemMasterId);

/// Puts a whale of `itemMasterId` out (appended: the server lists them in that order).
WhaleState& AddCurrentWhale(ModelState& state, std::string_view itemMasterId, std::uint64_t id, int difficulty,
                            int hitCount, std::string reward, std::int64_t appearsSinceMs);
/// Records a catch (appended: the newest; the history lists the newest first).
WhaleCatchState& AddWhaleCatch(ModelState& state, std::string_view itemMasterId, std::uint64_t id, int hitCount,
                               std::string reward, std::int64_t caughtAtMs, std::string userName, bool isMe);

}  // namespace kiv::test::gameserver
