/*
 * Runs a repeating fetch for a dialog. DialogLoopAsync creates a token source and starts LoopAsync
 * without waiting for it; StopDialogLoop cancels that source. The loop shares ownership of its
 * source, so it can still read its token after the member has moved on.
 */
#include "framework/ui/dialog/UIAutoUpdateDialogBase.h"

#include "platform/async/Awaitables.h"

namespace kiv {

plat::Task<> UIAutoUpdateDialogBase::DialogLoopAsync(std::any targetProcessViewModel, int loopInterval,
                                                     plat::CancellationToken cancelToken) {
  // A second start replaces the member, so StopDialogLoop then reaches only the newer loop.
  loopCancellationTokenSource_ = std::make_shared<plat::CancellationTokenSource>();
  LoopAsync(loopCancellationTokenSource_, std::move(targetProcessViewModel), loopInterval, std::move(cancelToken))
      .Forget();  // forget: the loop holds the dialog and its own token source
  return plat::Task<>::CompletedTask();
}

void UIAutoUpdateDialogBase::StopDialogLoop() {
  if (loopCancellationTokenSource_) loopCancellationTokenSource_->Cancel();
}

void UIAutoUpdateDialogBase::OnClickCancelByAutoUpdateDialog() {
  StopDialogLoop();
  OnClickCancel();
}

plat::Task<> UIAutoUpdateDialogBase::LoopAsync(std::shared_ptr<plat::CancellationTokenSource> loop,
                                               std::any targetProcessViewModel, int loopInterval,
                                               plat::CancellationToken cancelToken) {
  // Holds the dialog's memory across the awaits below.
  const auto keepAlive = SharedSelf();
  if (!keepAlive) co_return;
  // Cancelling one of the three sources ends the loop.
  plat::CancellationTokenSource linked = plat::CancellationTokenSource::CreateLinkedTokenSource(
      {cancelToken, loop->Token(), GetCancellationTokenOnDestroy()});
  const plat::CancellationToken token = linked.Token();
  while (!token.IsCancellationRequested()) {
    AroundOnGetResultProcess(false);
    plat::Task<bool> fetch = OnGetResultProcessAsync(targetProcessViewModel, token);
    const bool answer = co_await fetch;
    AroundOnGetResultProcess(answer);
    auto wait = plat::Delay(static_cast<double>(loopInterval), plat::DelayType::DeltaTime,
                            plat::PlayerLoopTiming::Update, token);
    co_await wait;
  }
  // Clears the member only if it is still this loop's: when A ends after B was started, B's source
  // stays stoppable.
  if (loopCancellationTokenSource_ == loop) loopCancellationTokenSource_.reset();
}

}  // namespace kiv
