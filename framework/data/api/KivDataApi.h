#pragma once
// KivDataApi: the static facade through which the application runs data APIs. The container
// builds one instance with the executor (and, when there is one, the master-data updater);
// it binds them (held weakly by the facade's slots) until its Dispose or until another
// instance binds its own. A run without a bound, undisposed executor fails.
//
//   auto api = std::make_shared<UISettingDataSaveFileReadApi>();
//   co_await KivDataApi::ExecuteAsync(api, token);

#include <memory>
#include <string>

#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/IDataApi.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace kiv {

/// What KivDataApi::UpdateMasterAsync runs: the replacement of master data at run time.
class IMasterDataUpdater {
 public:
  virtual ~IMasterDataUpdater() = default;
  /// Reads the master data afresh and replaces the stored models.
  [[nodiscard]] virtual plat::Task<> UpdateMasterAsync(plat::CancellationToken token) = 0;
};

class KivDataApi : public plat::IDisposable {
 public:
  /// Binds `executor` and `masterDataUpdater` (which may be null) until Dispose.
  explicit KivDataApi(std::shared_ptr<DataApiExecutor> executor,
                      std::shared_ptr<IMasterDataUpdater> masterDataUpdater = nullptr);
  ~KivDataApi() override;
  KivDataApi(const KivDataApi&) = delete;
  KivDataApi& operator=(const KivDataApi&) = delete;
  /// Unbinds both slots if this instance bound them.
  void Dispose() noexcept override;

  /// The 16-character initialisation vector of encrypted master-data assets (the config
  /// asset's vector), a setting of the build given at start-up; empty until then.
  [[nodiscard]] static const std::string& DataApiPassword() noexcept;
  static void SetDataApiPassword(std::string iv);

  /// Runs `dataApi` through the bound executor; its cancellation and failures pass to the
  /// caller. Without an executor the data API is not run: its result becomes Error, an
  /// error is logged and the task fails with std::logic_error.
  [[nodiscard]] static plat::Task<> ExecuteAsync(std::shared_ptr<IDataApi> dataApi, plat::CancellationToken token = {});
  /// The same path as ExecuteAsync (the executor starts the data API's ExecuteAsync). A run
  /// without retries is the data API's own ExecuteDoNotRetryAsync, without overlay or wait.
  [[nodiscard]] static plat::Task<> ExecuteDoNotRetryAsync(std::shared_ptr<IDataApi> dataApi,
                                                           plat::CancellationToken token = {});
  /// Awaits the bound master-data updater; completes at once without one.
  [[nodiscard]] static plat::Task<> UpdateMasterAsync(plat::CancellationToken token = {});

  /// The bound executor while it is not disposed, or null.
  [[nodiscard]] static std::shared_ptr<DataApiExecutor> Executor() noexcept;

 private:
  std::shared_ptr<DataApiExecutor> executor_;
  std::shared_ptr<IMasterDataUpdater> masterDataUpdater_;
};

}  // namespace kiv
