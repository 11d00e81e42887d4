#pragma once
// IFlagDataAdapter: where the game keeps its flags (named booleans of the player's
// progress, each identified by Kiv::H of its name). The flag service forwards every
// operation to the adapter the game installs; it owns no storage of its own.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class IFlagDataAdapter {
 public:
  /// Called for every known flag with its id, its name and its value.
  using FlagAction = std::function<void(std::int64_t flagId, const std::string& flagName, bool value)>;

  virtual ~IFlagDataAdapter() = default;

  /// Loads all flags.
  virtual plat::Task<> LoadAsync(plat::CancellationToken cancellationToken) = 0;
  /// The value of the flag; false for an id the adapter does not hold.
  [[nodiscard]] virtual bool CheckFlag(std::int64_t flagId) = 0;
  /// Sets one flag and stores it.
  virtual plat::Task<> SetFlagAsync(std::int64_t flagId, bool value, plat::CancellationToken cancellationToken) = 0;
  /// Resets all flags.
  virtual plat::Task<> ClearAsync(plat::CancellationToken cancellationToken) = 0;
  /// Deletes the stored flags.
  virtual plat::Task<> DeleteAsync(plat::CancellationToken cancellationToken) = 0;
  /// Calls `action` for every known flag.
  virtual void ForeachFlag(const FlagAction& action) = 0;
  /// The number of stored flags, of those set true, of those set false.
  [[nodiscard]] virtual std::int32_t GetAllFlagNum() = 0;
  [[nodiscard]] virtual std::int32_t GetAllTrueFlagNum() = 0;
  [[nodiscard]] virtual std::int32_t GetAllFalseFlagNum() = 0;
};

}  // namespace kiv
