#pragma once
// Tab contents: the part of a tabbed screen that one tab shows. UITabContentBase opens
// and closes its scene object with overridable hooks, synchronously or as a task;
// UITabContentBaseT<T> fetches its data from a provider before it opens;
// UITabContentSimple has no behaviour of its own.

#include <exception>
#include <functional>
#include <utility>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace kiv {

/// Base of a tab's content: activation with open and close hooks.
class UITabContentBase : public plat::Behaviour {
 public:
  /// Activates the object, then OnOpenSync, then OnOpenAnimationSync.
  void Open();
  /// OnCloseSync, then OnCloseAnimationSync, then deactivates the object.
  void Close();
  /// Fails when `token` is cancelled; pre-open hook, activation, open-animation and
  /// post-open hooks, each awaited. A cancellation seen before the activation leaves the
  /// object inactive.
  plat::Task<> OpenAsync(plat::CancellationToken token);
  /// Fails when `token` is cancelled; pre-close and close-animation hooks, deactivation,
  /// post-close hook. A failure before the deactivation leaves the object active.
  plat::Task<> CloseAsync(plat::CancellationToken token);

  /// Hides the content at once, without close hooks (a superseded or reset opening).
  virtual void OnCancelAndReset();

 protected:
  virtual void OnOpenSync() {}
  virtual void OnOpenAnimationSync() {}
  virtual void OnCloseSync() {}
  virtual void OnCloseAnimationSync() {}
  /// The asynchronous hooks fail at once on a cancelled token, else complete at once.
  virtual plat::Task<> OnPreOpenAsync(plat::CancellationToken token);
  virtual plat::Task<> OnOpenAnimationAsync(plat::CancellationToken token);
  virtual plat::Task<> OnPostOpenAsync(plat::CancellationToken token);
  virtual plat::Task<> OnPreCloseAsync(plat::CancellationToken token);
  virtual plat::Task<> OnCloseAnimationAsync(plat::CancellationToken token);
  virtual plat::Task<> OnPostCloseAsync(plat::CancellationToken token);

  /// A task that fails when `token` is cancelled and completes otherwise.
  static plat::Task<> CheckedCompletion(plat::CancellationToken token);
};

/// A content without behaviour of its own.
class UITabContentSimple : public UITabContentBase {};

/// A content that loads its data of type T before it opens. The data are handed to the
/// prepared hooks and not kept. Data errors reach OnDataLoadFailed and the content
/// opens anyway; only cancellation stops an asynchronous open.
template <class T>
class UITabContentBaseT : public UITabContentBase {
 public:
  using Provider = std::function<T()>;
  using AsyncProvider = std::function<plat::Task<T>(plat::CancellationToken)>;

  /// The synchronous data source; may be empty.
  [[nodiscard]] const Provider& DataProvider() const noexcept { return dataProvider_; }
  void SetDataProvider(Provider provider) { dataProvider_ = std::move(provider); }
  /// The asynchronous data source, preferred on the asynchronous path; may be empty.
  [[nodiscard]] const AsyncProvider& DataProviderAsync() const noexcept { return dataProviderAsync_; }
  void SetDataProviderAsync(AsyncProvider provider) { dataProviderAsync_ = std::move(provider); }

  /// Loads the data synchronously without opening.
  void PrepareData() { LoadData(); }
  /// Fails when `token` is cancelled, else loads the data asynchronously without opening.
  plat::Task<> PrepareDataAsync(plat::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    plat::Task<> loading = LoadDataAsync(token);
    co_await loading;
  }

  /// The synchronous data flow: DataProvider's result to OnDataPreparedSync; any
  /// failure goes to OnDataLoadFailed.
  void LoadData() {
    if (!dataProvider_) return;
    try {
      OnDataPreparedSync(dataProvider_());
    } catch (...) {
      OnDataLoadFailed(std::current_exception());
    }
  }

  /// The asynchronous data flow: DataProviderAsync (or else DataProvider) to
  /// OnDataPreparedAsync. Cancellation is passed on; any other failure goes to
  /// OnDataLoadFailed and the load completes normally.
  plat::Task<> LoadDataAsync(plat::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    std::exception_ptr failure;
    try {
      if (dataProviderAsync_) {
        // Copy the provider: the call may replace it while the load runs.
        // Awaited tasks are named: gcc 12 destroys an awaited temporary twice when it throws.
        AsyncProvider provider = dataProviderAsync_;
        plat::Task<T> fetching = provider(token);
        T data = co_await fetching;
        plat::Task<> preparing = OnDataPreparedAsync(std::move(data), token);
        co_await preparing;
      } else if (dataProvider_) {
        plat::Task<> preparing = OnDataPreparedAsync(dataProvider_(), token);
        co_await preparing;
      }
    } catch (const plat::OperationCanceledException&) {
      throw;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) OnDataLoadFailed(failure);
  }

 protected:
  void OnOpenSync() override { LoadData(); }
  plat::Task<> OnPreOpenAsync(plat::CancellationToken token) override {
    token.ThrowIfCancellationRequested();
    plat::Task<> loading = LoadDataAsync(token);
    co_await loading;
  }
  /// A data load failed (the provider or a prepared hook threw).
  virtual void OnDataLoadFailed(std::exception_ptr /*exception*/) {}
  /// The data of a synchronous load.
  virtual void OnDataPreparedSync(T /*data*/) {}
  /// The data of an asynchronous load; the default fails on a cancelled token.
  virtual plat::Task<> OnDataPreparedAsync(T /*data*/, plat::CancellationToken token) {
    return CheckedCompletion(std::move(token));
  }

 private:
  Provider dataProvider_;
  AsyncProvider dataProviderAsync_;
};

}  // namespace kiv
