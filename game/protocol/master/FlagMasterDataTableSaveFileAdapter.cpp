/*
 * Keeps the player's flag values as one record, held in memory and in a save file. LoadAsync joins
 * the flag master table with the saved record and fills masterTable_ and flagData_, which the
 * other methods share: names and order come from the table, values from the record. SetFlagAsync,
 * and a load that added flags, go through SaveAsync, which writes the whole record and then
 * announces the change. LoadAsync has to finish before SetFlagAsync or SaveAsync, which throw
 * without a record; the plain readers then answer false, zero or nothing.
 */
#include "game/protocol/master/FlagMasterDataTableSaveFileAdapter.h"

#include <stdexcept>

#include "framework/core/serialize/JsonField.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/data/save/KivSave.h"
#include "game/protocol/master/MasterDataReadAssetApis.h"

namespace nerolu {

using Adapter = FlagMasterDataTableSaveFileAdapter;

void to_json(nlohmann::json& j, const Adapter::FlagData& d) {
  // Two parallel lists, filled in one pass: the value at position i belongs to the key at position
  // i, so neither may be sorted or filtered alone.
  std::vector<std::int64_t> keys;
  std::vector<bool> values;
  keys.reserve(d.FlagDictionary.size());
  values.reserve(d.FlagDictionary.size());
  for (const auto& [key, value] : d.FlagDictionary) {
    keys.push_back(key);
    values.push_back(value);
  }
  j["FlagDictionary"] = nlohmann::json{{"keyList", keys}, {"valueList", values}};
}

void from_json(const nlohmann::json& j, Adapter::FlagData& d) {
  const auto it = j.find("FlagDictionary");
  // Without the member, or with null, the dictionary stays as it is.
  if (it == j.end() || it->is_null()) return;
  kiv::ReadOptional(*it, "keyList", d.FlagDictionary.keyList);
  kiv::ReadOptional(*it, "valueList", d.FlagDictionary.valueList);
  // Has to come after both lists are read, since it works on the pair of them.
  d.FlagDictionary.OnAfterDeserialize();
}

plat::Task<> Adapter::FlagDataWriteApi::ExecuteAsync(std::shared_ptr<FlagData> record, plat::CancellationToken token) {
  plat::Task<> write = kiv::KivSave::WriteAsync<FlagData>(FileName, *record, std::move(token), Version);
  co_await write;
  // Reached only when the write did not throw.
  SetResultType(kiv::DataApiResultType::Success);
}

Adapter::FlagMasterDataTableSaveFileAdapter(std::string saveFileName, std::int32_t saveFileVersion, bool isRemote,
                                            bool isMessagePack)
    : saveFileName_(std::move(saveFileName)),
      saveFileVersion_(saveFileVersion),
      isRemote_(isRemote),
      isMessagePack_(isMessagePack) {
  // The handle is kept because Dispose needs it to end the subscription.
  frameworkEventHandle_ =
      kiv::KivEvent::Subscribe(this, [](const kiv::EventParameter&) {}, kiv::KivFrameworkEvent::EventAtt);
}

Adapter::~FlagMasterDataTableSaveFileAdapter() { Dispose(); }

plat::Task<> Adapter::LoadAsync(plat::CancellationToken cancellationToken) {
  // Both reads finish into locals before a member changes, so a read that throws leaves the
  // current table and record in place.
  FlagMasterDataTableReadAssetApi master(isRemote_, isMessagePack_);
  plat::Task<> readMaster = master.ExecuteAsync(cancellationToken);
  co_await readMaster;
  std::shared_ptr<FlagMasterDataTable> table = master.GetResult();

  FlagDataReadApi saved;
  saved.FileName = saveFileName_;
  saved.RequiredVersion = saveFileVersion_;
  plat::Task<> readSaved = saved.ExecuteAsync(cancellationToken);
  co_await readSaved;
  std::shared_ptr<FlagData> data = saved.GetResult();

  bool added = false;
  for (const auto& row : table->All()) {
    // try_emplace never overwrites: a flag saved as true stays true even if its default is false.
    // Only a real insertion sets added.
    if (data->FlagDictionary.try_emplace(kiv::Kiv::H(row.FlagId), row.DefaultValue).second) added = true;
  }
  // The members are set before the save because SaveAsync writes flagData_.
  masterTable_ = std::move(table);
  flagData_ = std::move(data);
  if (added) {
    plat::Task<> save = SaveAsync(std::move(cancellationToken));
    co_await save;
  }
}

bool Adapter::CheckFlag(std::int64_t flagId) {
  if (!flagData_) return false;
  // find instead of operator[], which would add an entry for an unknown id and so change the
  // counts and the next save.
  const auto it = flagData_->FlagDictionary.find(flagId);
  return it != flagData_->FlagDictionary.end() && it->second;
}

plat::Task<> Adapter::SetFlagAsync(std::int64_t flagId, bool value, plat::CancellationToken cancellationToken) {
  if (!flagData_) throw std::logic_error("FlagMasterDataTableSaveFileAdapter: flags are set before they are loaded");
  flagData_->FlagDictionary.insert_or_assign(flagId, value);
  plat::Task<> save = SaveAsync(std::move(cancellationToken));
  co_await save;
}

plat::Task<> Adapter::ClearAsync(plat::CancellationToken cancellationToken) {
  // The deletion must come first: a load before it would read the old values back, and LoadAsync
  // keeps what it reads.
  FlagDataDeleteApi remove;
  remove.FileName = saveFileName_;
  plat::Task<> run = remove.ExecuteAsync(cancellationToken);
  co_await run;
  plat::Task<> load = LoadAsync(std::move(cancellationToken));
  co_await load;
}

// As flagData_ is kept, a later SetFlagAsync writes all the values in memory to the file again.
plat::Task<> Adapter::DeleteAsync(plat::CancellationToken cancellationToken) {
  FlagDataDeleteApi remove;
  remove.FileName = saveFileName_;
  plat::Task<> run = remove.ExecuteAsync(std::move(cancellationToken));
  co_await run;
}

void Adapter::ForeachFlag(const FlagAction& action) {
  if (!masterTable_) return;
  // Walks the table, not the record, so stored values without a row are not reported and the
  // number of calls can differ from GetAllFlagNum.
  for (const auto& row : masterTable_->All()) {
    const std::int64_t id = kiv::Kiv::H(row.FlagId);
    action(id, row.FlagId, CheckFlag(id));
  }
}

std::int32_t Adapter::GetAllFlagNum() {
  return flagData_ ? static_cast<std::int32_t>(flagData_->FlagDictionary.size()) : 0;
}

std::int32_t Adapter::GetAllTrueFlagNum() {
  std::int32_t count = 0;
  if (flagData_)
    for (const auto& entry : flagData_->FlagDictionary) count += entry.second ? 1 : 0;
  return count;
}

// With 5 stored entries of which 2 are true this gives 3; before loading it is 0 - 0.
std::int32_t Adapter::GetAllFalseFlagNum() { return GetAllFlagNum() - GetAllTrueFlagNum(); }

plat::Task<> Adapter::SaveAsync(plat::CancellationToken cancellationToken) {
  if (!flagData_) throw std::logic_error("FlagMasterDataTableSaveFileAdapter: nothing is loaded to save");
  FlagDataWriteApi write;
  write.FileName = saveFileName_;
  write.Version = saveFileVersion_;
  plat::Task<> run = write.ExecuteAsync(flagData_, std::move(cancellationToken));
  co_await run;
  // Published after the write has finished; a write that throws publishes nothing.
  kiv::KivEvent::Publish(kiv::KivFrameworkEvent::PostChangeFlagValue, kiv::KivFrameworkEvent::EventAtt);
}

void Adapter::Dispose() {
  if (isDisposed_) return;
  // Marked before unsubscribing, so the destructor's call after an explicit Dispose returns at the
  // check above.
  SetIsDisposed(true);
  kiv::KivEvent::UnSubscribe(frameworkEventHandle_);
}

}  // namespace nerolu
