#pragma once
// Tips: the hints of the tips fade, master data shipped as an asset. The table is read
// through the data layer into the data-model store (a table already stored there is used
// as it is), from the downloaded copy when remote master data exists, else the shipped
// one; in MessagePack form (".bytes") when config "MessagePackEnable" is on. TipsInfoUtil
// is the static facade; the root scope makes it as soon as the scope is built.

#include <memory>

#include "framework/data/model/DataModelContainer.h"
#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/ReadTask.h"
#include "game/protocol/master/TipsMasterDataTable.h"
#include "platform/di/Container.h"

namespace nerolu {

struct TipsInfoMasterEntity {
  std::shared_ptr<::nerolu::TipsMasterDataTable> TipsMasterDataTable;
};

class TipsInfoRepository {
 public:
  /// Takes the scope's data-model store when it has one, else the framework's.
  void Inject(plat::di::IObjectResolver* scope);
  [[nodiscard]] plat::Task<std::shared_ptr<TipsMasterDataTable>> LoadTipsInfoMasterDataAsync(plat::CancellationToken token);

 private:
  std::shared_ptr<kiv::DataModelContainer> dataModelContainer_;
};

class TipsInfoDomain {
 public:
  [[nodiscard]] const TipsInfoMasterEntity& TipsInfoEntity() const noexcept { return tipsInfoEntity_; }
  /// Injects the repository from the scope; completes at once.
  plat::Task<> InitializeDomainAsync(plat::di::IObjectResolver* scope, plat::CancellationToken token);
  plat::Task<> LoadTipsInfoMasterDataAsync(plat::CancellationToken token);
  void SetTipsMasterDataTable(std::shared_ptr<TipsMasterDataTable> table) {
    tipsInfoEntity_.TipsMasterDataTable = std::move(table);
  }

 private:
  TipsInfoMasterEntity tipsInfoEntity_;
  TipsInfoRepository tipsInfoRepository_;
};

class TipsInfoService : public DomainServiceBase {
 public:
  explicit TipsInfoService(plat::di::IObjectResolver* lifetimeScope = nullptr) : DomainServiceBase(lifetimeScope) {}

  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) override;
  /// The domain, after reading the table when `isForce` or nothing is cached.
  [[nodiscard]] ReadTask<std::shared_ptr<TipsInfoDomain>> GetTipsInfoAsync(bool isForce, plat::CancellationToken token = {});
  void ClearCache() noexcept { isCached_ = false; }
  [[nodiscard]] bool IsCached() const noexcept { return isCached_; }
  [[nodiscard]] const std::shared_ptr<TipsInfoDomain>& Domain() const noexcept { return tipsInfoDomain_; }

 private:
  plat::Task<std::shared_ptr<TipsInfoDomain>> LoadAsync(plat::CancellationToken token);

  std::shared_ptr<TipsInfoDomain> tipsInfoDomain_ = std::make_shared<TipsInfoDomain>();
  bool isCached_ = false;
};

class TipsInfoUtil final : public plat::IDisposable {
 public:
  explicit TipsInfoUtil(const std::shared_ptr<TipsInfoService>& tipsInfoService);
  ~TipsInfoUtil() override;
  TipsInfoUtil(const TipsInfoUtil&) = delete;
  TipsInfoUtil& operator=(const TipsInfoUtil&) = delete;
  void Dispose() override;

  /// Clears the bound service's cache; nothing without one.
  static void ClearCache() noexcept;
  /// The bound service, or null.
  [[nodiscard]] static std::shared_ptr<TipsInfoService> Service() noexcept;
};

}  // namespace nerolu
