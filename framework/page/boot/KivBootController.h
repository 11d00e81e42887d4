#pragma once
// KivBootController: marks the end of the framework start, keeps the resident objects
// that live across scene changes, and reboots the application in place.
//
// A component among the children of the framework scope's object. When it wakes it
// becomes the current boot controller. RebootGame starts the reboot of the current one
// and forgets it at once, so further calls do nothing until the restarted framework's
// boot controller wakes. A reboot:
//   1. takes the addresses of the reboot and restart scenes, and waits for the page
//      change under way, if any, to end (KivPage::WaitPageChangeEndAsync);
//   2. Terminate(): publishes the end of the application lifetime, destroys every
//      resident object (the framework scope among them: its services are disposed)
//      and releases every asset the addressable controller loaded;
//   3. removes every added scene, 4. loads the reboot scene, 5. waits 60 ms of scaled
//      game time, 6. loads the restart scene, whose objects compose a new framework.
// Its two collections (after Terminate and after the reboot scene) give the memory freed
// with the old framework back to the system (plat::GC).
//
// A start or a reboot that fails records its cause (BootFailure) and logs it: the
// process then knows that no boot end will come. The reboot after a failure
// (RebootGameAfterFailure, the exception handler's recovery) counts the failures of one
// cause in a row: the ConsecutiveFailureLimit-th one records a boot failure instead of
// rebooting again, so that a start that always fails the same way ends rather than
// rebooting for ever. A plain reboot, or a failure of another cause, starts the count
// again; so does a start that went through: a failure after the boot controller woke and
// StartThroughPages pages were reached (the start's own first page, the one it leads to,
// and one the player went on to) is not "in a row" with the failures before. The
// asset-download-after-boot flag
// is process state, read once by the next boot.
//
// Main thread only.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/service/ServiceBase.h"
#include "platform/assets/AssetReference.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace kiv {

class KivBootController final : public plat::Cloneable<KivBootController, ServiceMonoBehaviourBase> {
 public:
  KivBootController() = default;
  /// A clone keeps the scene references; it has not booted.
  KivBootController(const KivBootController& other)
      : Cloneable(other), rebootScene(other.rebootScene), reStartScene(other.reStartScene) {}

  /// The intermediate scene of a reboot.
  plat::AssetReference rebootScene;
  /// The scene that starts the application again.
  plat::AssetReference reStartScene;
  void SetRebootScene(plat::AssetReference scene) { rebootScene = std::move(scene); }
  void SetReStartScene(plat::AssetReference scene) { reStartScene = std::move(scene); }

  /// True once the framework start has finished.
  [[nodiscard]] bool IsBootEnd() const noexcept { return isBootEnd_; }
  void SetBootEnd() noexcept { isBootEnd_ = true; }
  void PostBootEnd() noexcept {}
  /// Completes at the first frame-update check (one a frame) at which IsBootEnd holds;
  /// a cancelled token fails it. The wait holds the controller only weakly: a boot
  /// controller that ends first cancels the wait.
  [[nodiscard]] plat::Task<> WaitBootEnd(plat::CancellationToken token = {});

  /// The resident objects that a reboot destroys (held weakly: scenes own them).
  [[nodiscard]] static std::vector<std::weak_ptr<plat::GameObject>>& RootLifeTimeList();
  /// The current boot controller, or null (none yet, or a reboot under way).
  [[nodiscard]] static std::shared_ptr<KivBootController> Instance() noexcept;

  static void SetAssetDownloadAfterBoot() noexcept;
  [[nodiscard]] static bool IsAssetDownloadAfterBootCheckOnly() noexcept;
  /// Returns the flag and clears it, so that one boot sees it.
  [[nodiscard]] static bool IsAssetDownloadAfterBoot() noexcept;

  /// Starts a reboot of the current boot controller without waiting for it (it runs
  /// synchronously up to its first wait; while a page change runs, that is the wait for
  /// the change's end); nothing without one.
  static void RebootGame();
  /// How many failures of one cause in a row end the boots (two reboots, then the end).
  static constexpr int ConsecutiveFailureLimit = 3;
  /// The reboot after a failure whose text is `cause`: as RebootGame, unless the
  /// failures of the same cause in a row (since the last plain reboot or failure of
  /// another cause) reach ConsecutiveFailureLimit; then the boot failure "the start failed
  /// N times in a row: <cause>" is recorded and no reboot starts. Nothing without a
  /// current boot controller (a reboot under way), and then nothing is counted.
  static void RebootGameAfterFailure(const std::string& cause);
  /// The failures of one cause counted in a row so far (0 after a plain reboot).
  [[nodiscard]] static int ConsecutiveFailures() noexcept;
  /// How many pages reached since the boot controller woke make a start that went through.
  static constexpr int StartThroughPages = 3;
  /// A page change ended on its page (the page changer's note): the StartThroughPages-th
  /// since the boot controller woke forgets the failures counted so far.
  static void NotePageReached() noexcept;
  /// The tear-down of a reboot (step 2 above).
  static void Terminate();

  /// Records why the start or a reboot failed and logs it as an error.
  static void SetBootFailure(const std::string& cause);
  /// Why the last start or reboot failed; empty while none has failed since the
  /// current boot controller woke.
  [[nodiscard]] static const std::optional<std::string>& BootFailure() noexcept;

  void Dispose() override;

  /// Forgets the current boot controller, the resident objects, a recorded failure, the
  /// failure count and the asset-download flag (for a fresh engine in tests).
  static void ResetForTest() noexcept;

 protected:
  void Awake() override;

 private:
  static void StartReboot();
  static plat::Task<> ReBootAsync(std::string rebootAddress, std::string reStartAddress);

  bool isBootEnd_ = false;
};

/// What a failed start step says in the boot failure: the exception's text, or "an unknown
/// failure" where the error is not a std::exception.
std::string DescribeBootFailure(const std::exception_ptr& error);

}  // namespace kiv
