#pragma once
// Operations of the asset store and the handles that refer to them.
//
// Every load, scene load, catalogue load, download-size query and download is an
// AsyncOperation: it starts when asked for and completes in a later frame (or at
// once, for the loads that can, through WaitForCompletion). An AsyncOperationHandle
// is a cheap copyable reference to one operation. The operation counts references:
// the call that made a handle holds one, a second load of the same asset adds one, and
// each Release gives one back. At zero the operation is released: every handle to it
// turns invalid and the asset it loaded is unloaded. Using an invalid handle for
// anything but IsValid, equality and Release's check throws std::logic_error.
//
// The handle's type parameter is the type of its result: std::shared_ptr<T> for an
// asset of type T (see AssetHandle<T>), std::int64_t for a download size, and so on.
// AsyncOperationHandle<> (void) is the untyped form; its Result is a std::any holding
// the typed result. Handles of one operation compare equal, whatever their type.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

namespace plat {

/// How an operation ended: None while it runs.
enum class AsyncOperationStatus { None, Succeeded, Failed };

/// The bytes a download operation has fetched of those it has to fetch.
struct DownloadStatus {
  std::int64_t TotalBytes = 0;
  std::int64_t DownloadedBytes = 0;
  bool IsDone = false;

  /// Fraction done, 0 to 1; 1 once done when there was nothing to fetch.
  [[nodiscard]] float Percent() const noexcept {
    if (TotalBytes <= 0) return IsDone ? 1.0f : 0.0f;
    const double f = static_cast<double>(DownloadedBytes) / static_cast<double>(TotalBytes);
    return static_cast<float>(f > 1.0 ? 1.0 : f);
  }
};

/// One operation of the asset store, shared by the handles that refer to it.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  /// An operation described as `debugName` (its kind and key, for messages).
  explicit AsyncOperation(std::string debugName) : debugName_(std::move(debugName)) {}
  virtual ~AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;

  [[nodiscard]] const std::string& DebugName() const noexcept { return debugName_; }
  /// Not released and, for results that can go away by themselves (scenes), still there.
  [[nodiscard]] virtual bool IsValid() const noexcept { return referenceCount_ > 0; }
  [[nodiscard]] bool IsDone() const noexcept { return status_ != AsyncOperationStatus::None; }
  [[nodiscard]] AsyncOperationStatus Status() const noexcept { return status_; }
  /// The failure of a failed operation; null otherwise.
  [[nodiscard]] std::exception_ptr OperationException() const noexcept { return error_; }
  /// The result of a succeeded operation (empty before, on failure and after release).
  [[nodiscard]] const std::any& Result() const noexcept { return result_; }
  [[nodiscard]] int ReferenceCount() const noexcept { return referenceCount_; }
  /// Download progress; operations that download nothing report only whether they are done.
  [[nodiscard]] virtual DownloadStatus GetDownloadStatus() const { return DownloadStatus{0, 0, IsDone()}; }
  /// 0 to 1: the download's fraction for downloads, else 0 until done and then 1.
  [[nodiscard]] virtual float PercentComplete() const { return IsDone() ? 1.0f : 0.0f; }

  /// Completes the operation now. Throws std::logic_error for operations that can only
  /// complete in a later frame (downloads, catalogue loads, scene loads).
  virtual void WaitForCompletion();

  /// Adds a reference (a further load of the same asset).
  void Acquire();
  /// Gives a reference back; at zero the operation is released and its result unloaded.
  /// Throws std::logic_error when it was already released.
  void Release();

  /// Calls `callback` once the operation is done: at once when it already is.
  void AddCompleted(std::function<void(AsyncOperation&)> callback);
  /// A task that completes (without a result or a failure) once the operation is done.
  [[nodiscard]] Task<> WhenDone() const { return done_.GetTask(); }

  /// Ends the operation with `result`; ignored when it is already done.
  void Succeed(std::any result);
  /// Ends the operation with `error`; ignored when it is already done.
  void Fail(std::exception_ptr error);

 protected:
  /// Called when the last reference is given back (the result is dropped afterwards).
  virtual void OnReleased() {}

 private:
  void Finish();

  std::string debugName_;
  AsyncOperationStatus status_ = AsyncOperationStatus::None;
  std::any result_;
  std::exception_ptr error_;
  int referenceCount_ = 1;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
  TaskCompletionSource<> done_;
};

template <class R = void>
class AsyncOperationHandle;

namespace detail {

// Reads the typed result of an operation; throws when it holds another type.
template <class R>
const R& TypedResult(const AsyncOperation& op) {
  const R* value = std::any_cast<R>(&op.Result());
  if (!value) throw std::logic_error("the result of " + op.DebugName() + " is not a " + typeid(R).name());
  return *value;
}

[[noreturn]] void ThrowInvalidHandle(const char* what);

template <class R>
Task<std::conditional_t<std::is_void_v<R>, std::any, R>> AwaitResult(std::shared_ptr<AsyncOperation> op) {
  if (!op) ThrowInvalidHandle("awaited");
  Task<> done = op->WhenDone();
  co_await done;
  if (op->Status() == AsyncOperationStatus::Failed) std::rethrow_exception(op->OperationException());
  if (!op->IsValid()) ThrowInvalidHandle("awaited after it was released");
  if constexpr (std::is_void_v<R>) {
    co_return op->Result();
  } else {
    co_return TypedResult<R>(*op);
  }
}

}  // namespace detail

/// A reference to one operation whose result has type R (untyped: void).
template <class R>
class AsyncOperationHandle {
 public:
  using ResultType = std::conditional_t<std::is_void_v<R>, std::any, R>;

  /// An empty handle: refers to no operation and is not valid.
  AsyncOperationHandle() = default;
  explicit AsyncOperationHandle(std::shared_ptr<AsyncOperation> op) noexcept : op_(std::move(op)) {}

  /// True while the handle refers to an operation that has not been released.
  [[nodiscard]] bool IsValid() const noexcept { return op_ && op_->IsValid(); }
  [[nodiscard]] bool IsDone() const { return Checked("read").IsDone(); }
  [[nodiscard]] AsyncOperationStatus Status() const { return Checked("read").Status(); }
  /// The failure of a failed operation, null otherwise.
  [[nodiscard]] std::exception_ptr OperationException() const { return Checked("read").OperationException(); }
  [[nodiscard]] float PercentComplete() const { return Checked("read").PercentComplete(); }
  [[nodiscard]] DownloadStatus GetDownloadStatus() const { return Checked("read").GetDownloadStatus(); }
  [[nodiscard]] const std::string& DebugName() const { return Checked("read").DebugName(); }

  /// The result of a succeeded operation. Rethrows the failure of a failed one; throws
  /// std::logic_error while it runs.
  [[nodiscard]] const ResultType& Result() const {
    const AsyncOperation& op = Checked("read");
    if (op.Status() == AsyncOperationStatus::Failed) std::rethrow_exception(op.OperationException());
    if (op.Status() == AsyncOperationStatus::None) throw std::logic_error(op.DebugName() + " has not completed");
    if constexpr (std::is_void_v<R>) {
      return op.Result();
    } else {
      return detail::TypedResult<R>(op);
    }
  }

  /// Completes the operation now when it can (see AsyncOperation::WaitForCompletion).
  void WaitForCompletion() const { Checked("waited for").WaitForCompletion(); }

  /// Calls `callback` with this handle once the operation is done (at once when it is).
  void Completed(std::function<void(const AsyncOperationHandle&)> callback) const {
    Checked("subscribed to").AddCompleted([callback = std::move(callback)](AsyncOperation& op) {
      callback(AsyncOperationHandle(op.shared_from_this()));
    });
  }

  /// A task that completes with the result, or fails with the operation's failure.
  [[nodiscard]] Task<ResultType> ToTask() const { return detail::AwaitResult<R>(op_); }

  /// Gives this handle's reference back (see AsyncOperation::Release).
  void Release() const {
    if (!op_) detail::ThrowInvalidHandle("released");
    op_->Release();
  }

  /// The same operation as an untyped handle.
  [[nodiscard]] AsyncOperationHandle<> Untyped() const noexcept { return AsyncOperationHandle<>(op_); }
  operator AsyncOperationHandle<>() const noexcept
    requires(!std::is_void_v<R>)
  {
    return AsyncOperationHandle<>(op_);
  }
  /// The same operation with a result read as U (Result checks the type).
  template <class U>
  [[nodiscard]] AsyncOperationHandle<U> Convert() const noexcept {
    return AsyncOperationHandle<U>(op_);
  }

  /// The operation itself (null for an empty handle).
  [[nodiscard]] const std::shared_ptr<AsyncOperation>& Operation() const noexcept { return op_; }

  template <class A, class B>
  friend bool operator==(const AsyncOperationHandle<A>& a, const AsyncOperationHandle<B>& b) noexcept;

 private:
  AsyncOperation& Checked(const char* what) const {
    if (!IsValid()) detail::ThrowInvalidHandle(what);
    return *op_;
  }

  std::shared_ptr<AsyncOperation> op_;
};

/// Two handles are equal when they refer to the same operation (or both to none).
template <class A, class B>
bool operator==(const AsyncOperationHandle<A>& a, const AsyncOperationHandle<B>& b) noexcept {
  return a.op_ == b.op_;
}

/// The handle of a load of an asset of type T.
template <class T>
using AssetHandle = AsyncOperationHandle<std::shared_ptr<T>>;

}  // namespace plat
