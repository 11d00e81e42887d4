#pragma once
// KivFlag: the static facade through which game code reads and sets single flags. The
// container builds one instance with the flag service; Dispose (or destruction) forgets
// it. Unlike most facades, KivFlag needs its service: without one, Is and SetAsync fail
// with std::logic_error.
//
//   if (!KivFlag::Is(Kiv::H("FirstFishing"))) co_await KivFlag::SetAsync(Kiv::H("FirstFishing"), true, token);

#include <cstdint>
#include <memory>

#include "framework/core/flag/FlagController.h"

namespace kiv {

class KivFlag {
 public:
  explicit KivFlag(std::shared_ptr<FlagController> flagController);
  ~KivFlag();
  KivFlag(const KivFlag&) = delete;
  KivFlag& operator=(const KivFlag&) = delete;
  /// Forgets the flag service this instance set.
  void Dispose() noexcept;

  /// FlagController::Is of the bound service.
  [[nodiscard]] static bool Is(std::int64_t flagId);
  /// Awaits FlagController::SetAsync of the bound service.
  [[nodiscard]] static plat::Task<> SetAsync(std::int64_t flagId, bool value,
                                             plat::CancellationToken cancellationToken = {});
  /// The bound flag service, or null.
  [[nodiscard]] static std::shared_ptr<FlagController> Controller() noexcept;

 private:
  bool isBound_ = false;
};

}  // namespace kiv
