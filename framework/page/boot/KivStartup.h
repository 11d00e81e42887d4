#pragma once
// KivStartup: a static view of the boot controller. An instance stores the boot
// controller it is given (weakly); Dispose (or destruction) forgets it. The framework
// scope does not make one: the game waits through KivBootController::WaitBootEnd, and
// the executable makes one for each boot controller it sees.
//
// IsBootFailed and BootFailure report a start or reboot that failed, so that a waiter
// can stop waiting for a boot end that will not come; they need no stored controller.

#include <memory>
#include <optional>
#include <string>

#include "framework/page/boot/KivBootController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class KivStartup {
 public:
  explicit KivStartup(const std::shared_ptr<KivBootController>& bootController);
  ~KivStartup();
  KivStartup(const KivStartup&) = delete;
  KivStartup& operator=(const KivStartup&) = delete;
  /// Forgets the boot controller this instance stored.
  void Dispose() noexcept;

  /// True when a live boot controller is stored and its boot-end flag is set.
  [[nodiscard]] static bool IsBootEnd() noexcept;
  /// Completes at the first frame-update check (one a frame) at which IsBootEnd holds;
  /// fails with the cause (std::runtime_error) when the start or a reboot fails first.
  [[nodiscard]] static plat::Task<> WaitBootEnd(plat::CancellationToken token = {});

  /// True when the start or a reboot has failed since the current boot controller woke.
  [[nodiscard]] static bool IsBootFailed() noexcept { return KivBootController::BootFailure().has_value(); }
  /// The cause of that failure; empty when none.
  [[nodiscard]] static const std::optional<std::string>& BootFailure() noexcept {
    return KivBootController::BootFailure();
  }
};

}  // namespace kiv
