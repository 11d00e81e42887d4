#include "platform/assets/AsyncOperationHandle.h"

#include "platform/engine/Engine.h"

namespace plat {

void AsyncOperation::WaitForCompletion() {
  if (IsDone()) return;
  throw std::logic_error(debugName_ + " can only complete in a later frame");
}

void AsyncOperation::Acquire() {
  if (referenceCount_ <= 0) detail::ThrowInvalidHandle("acquired");
  ++referenceCount_;
}

void AsyncOperation::Release() {
  if (referenceCount_ <= 0) detail::ThrowInvalidHandle("released");
  if (--referenceCount_ > 0) return;
  auto keep = shared_from_this();
  try {
    OnReleased();
  } catch (...) {
    Engine::ReportException(std::current_exception());
  }
  result_.reset();
  completed_.clear();
}

void AsyncOperation::AddCompleted(std::function<void(AsyncOperation&)> callback) {
  if (IsDone()) {
    callback(*this);
    return;
  }
  completed_.push_back(std::move(callback));
}

void AsyncOperation::Succeed(std::any result) {
  if (IsDone()) return;
  result_ = std::move(result);
  status_ = AsyncOperationStatus::Succeeded;
  Finish();
}

void AsyncOperation::Fail(std::exception_ptr error) {
  if (IsDone()) return;
  error_ = std::move(error);
  status_ = AsyncOperationStatus::Failed;
  Finish();
}

void AsyncOperation::Finish() {
  auto keep = shared_from_this();
  auto callbacks = std::exchange(completed_, {});
  for (auto& callback : callbacks) {
    try {
      callback(*this);
    } catch (...) {
      Engine::ReportException(std::current_exception());
    }
  }
  done_.TrySetResult();
}

namespace detail {

void ThrowInvalidHandle(const char* what) {
  throw std::logic_error(std::string("an invalid operation handle was ") + what);
}

}  // namespace detail

}  // namespace plat
