#pragma once
// FlagMasterDataTableSaveFileAdapter: the game's flag store. It takes the list of flags and
// their defaults from the flag master table and keeps the player's values in the save file
// "GameFlag" (a FlagData record). Loading adds every flag of the table the record lacks,
// at its default, and saves only then; every save publishes PostChangeFlagValue.
// Values of flags that no longer have a row stay stored. Main thread; writes are whole
// and land in call order (the save write is synchronous).
//
//   auto flags = std::make_shared<FlagMasterDataTableSaveFileAdapter>(SavaDataConst::GameFlagSaveFileName,
//                                                                     SavaDataConst::FlagSaveFileVersion, remote, mp);
//   flagController->SetAdapter(flags);
//   co_await flagController->LoadAsync(token);

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/util/Handle.h"
#include "framework/core/flag/IFlagDataAdapter.h"
#include "framework/core/service/IService.h"
#include "framework/core/serialize/SerializableBoolDictionary.h"
#include "framework/data/save/SaveFileDataDeleteApi.h"
#include "framework/data/save/SaveFileDataReadApi.h"
#include "framework/data/save/SaveFileDataWriteApi.h"
#include "game/protocol/master/FlagMasterDataTable.h"

namespace nerolu {

class FlagMasterDataTableSaveFileAdapter final : public kiv::IFlagDataAdapter, public kiv::IDisposeObject {
 public:
  /// The player's flag values: {"version":1,"FlagDictionary":{"keyList":[ids],"valueList":[values]}}.
  struct FlagData : kiv::JsonDataModel<FlagData, kiv::SaveFileDataModelBase> {
    kiv::SerializableBoolDictionary FlagDictionary;

    friend void to_json(nlohmann::json& j, const FlagData& d);
    friend void from_json(const nlohmann::json& j, FlagData& d);
  };
  class FlagDataReadApi final : public kiv::SaveFileDataReadApi<FlagData> {};
  class FlagDataWriteApi final : public kiv::SaveFileDataWriteApi<FlagData> {
   public:
    using kiv::SaveFileDataWriteApi<FlagData>::ExecuteAsync;
    /// Writes `record` (not the data model store's) to FileName at Version.
    plat::Task<> ExecuteAsync(std::shared_ptr<FlagData> record, plat::CancellationToken token);
  };
  class FlagDataDeleteApi final : public kiv::SaveFileDataDeleteApi<FlagData> {};

  FlagMasterDataTableSaveFileAdapter(std::string saveFileName, std::int32_t saveFileVersion, bool isRemote,
                                     bool isMessagePack);
  ~FlagMasterDataTableSaveFileAdapter() override;
  FlagMasterDataTableSaveFileAdapter(const FlagMasterDataTableSaveFileAdapter&) = delete;
  FlagMasterDataTableSaveFileAdapter& operator=(const FlagMasterDataTableSaveFileAdapter&) = delete;

  /// Reads the flag table and the saved record, adds the table's missing flags at their
  /// defaults and saves when it added any. A failure leaves the current record as it was.
  plat::Task<> LoadAsync(plat::CancellationToken cancellationToken) override;
  /// The stored value; false before loading and for ids never stored.
  [[nodiscard]] bool CheckFlag(std::int64_t flagId) override;
  /// Stores the value (also for ids without a row) and saves. Before loading it fails with
  /// std::logic_error, so that a half-known record never replaces the saved one.
  plat::Task<> SetFlagAsync(std::int64_t flagId, bool value, plat::CancellationToken cancellationToken) override;
  /// Deletes the saved record and loads again: every flag at its default, saved.
  plat::Task<> ClearAsync(plat::CancellationToken cancellationToken) override;
  /// Deletes the saved record; the values in memory stay.
  plat::Task<> DeleteAsync(plat::CancellationToken cancellationToken) override;
  /// For each row of the table, in order: its id, name and stored value.
  void ForeachFlag(const FlagAction& action) override;
  /// Counts of the stored entries: all, true, false (0 before loading).
  [[nodiscard]] std::int32_t GetAllFlagNum() override;
  [[nodiscard]] std::int32_t GetAllTrueFlagNum() override;
  [[nodiscard]] std::int32_t GetAllFalseFlagNum() override;

  /// Writes the current record and then publishes PostChangeFlagValue.
  plat::Task<> SaveAsync(plat::CancellationToken cancellationToken);
  /// True once a record is held.
  [[nodiscard]] bool IsLoaded() const noexcept { return flagData_ != nullptr; }

  [[nodiscard]] bool IsDisposed() const noexcept override { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept override {
    isDisposed_ = value;
    MirrorDisposed(value);
  }
  /// The first call ends the event subscription; later calls do nothing.
  void Dispose();

  [[nodiscard]] const std::shared_ptr<FlagData>& CurrentFlagData() const noexcept { return flagData_; }
  [[nodiscard]] const std::shared_ptr<FlagMasterDataTable>& CurrentMasterTable() const noexcept { return masterTable_; }

 private:
  std::string saveFileName_;
  std::int32_t saveFileVersion_;
  bool isRemote_;
  bool isMessagePack_;
  std::shared_ptr<FlagData> flagData_;
  std::shared_ptr<FlagMasterDataTable> masterTable_;
  kiv::Handle frameworkEventHandle_;
  bool isDisposed_ = StartMirroringDisposed();
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
