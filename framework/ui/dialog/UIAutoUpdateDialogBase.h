#pragma once
// UIAutoUpdateDialogBase: a dialog that fetches its content again at a fixed interval
// while it is shown. The loop calls AroundOnGetResultProcess(false), awaits
// OnGetResultProcessAsync, calls AroundOnGetResultProcess with its answer, then waits
// the interval in game time (frame-update phase) and starts over, until the caller's
// token, StopDialogLoop, the cancel button or the dialog's destruction stops it.

#include <any>
#include <memory>

#include "framework/ui/dialog/UIDialogBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class UIAutoUpdateDialogBase : public UIDialogBase {
 public:
  /// Starts the update loop with a whole number of seconds between runs and returns
  /// at once; a loop already running keeps running until it is stopped.
  plat::Task<> DialogLoopAsync(std::any targetProcessViewModel, int loopInterval, plat::CancellationToken cancelToken);
  /// Stops the loop started last.
  void StopDialogLoop();
  /// Stops the loop, then OnClickCancel.
  void OnClickCancelByAutoUpdateDialog();

  /// Called before each fetch with false, and after it with the fetch's answer.
  virtual void AroundOnGetResultProcess(bool isGetGasFeeProcess) = 0;
  /// One fetch of the dialog's content.
  virtual plat::Task<bool> OnGetResultProcessAsync(std::any targetProcessViewModel,
                                                   plat::CancellationToken cancelToken) = 0;

 protected:
  UIAutoUpdateDialogBase() = default;
  /// A copy for a clone: no loop runs in the copy.
  UIAutoUpdateDialogBase(const UIAutoUpdateDialogBase& other) : UIDialogBase(other) {}

 private:
  plat::Task<> LoopAsync(std::shared_ptr<plat::CancellationTokenSource> loop, std::any targetProcessViewModel,
                         int loopInterval, plat::CancellationToken cancelToken);

  std::shared_ptr<plat::CancellationTokenSource> loopCancellationTokenSource_;
};

}  // namespace kiv
