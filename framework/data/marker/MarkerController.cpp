/*
 * Answers and changes markers on the record in the data model store, not on a copy of its own.
 * ReadAsync loads that record once at start-up and sets the flag that opens the other methods.
 * Lookups by name hash the name and go through the hash overloads, and each change is followed by
 * a write of the store's record.
 */
#include "framework/data/marker/MarkerController.h"

#include "framework/core/util/Kiv.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/marker/MarkerSaveDateUtil.h"
#include "framework/data/marker/SaveMarkerDataModel.h"

namespace kiv {

// Static, so that the coroutine holds the liveness token itself and touches self only after
// checking it. If the read throws, the flag stays false.
plat::Task<> MarkerController::ReadAsync(MarkerController* self, std::shared_ptr<const LivenessToken> liveness,
                                         plat::CancellationToken cancellationToken) {
  plat::Task<std::shared_ptr<SaveMarkerDataModel>> read = marker::SaveDateUtil::ReadSaveMarkerAsync(cancellationToken);
  co_await read;
  // The controller may have ended during the read; its token tells, however it was held.
  if (liveness->IsAlive()) self->isInitialized_ = true;
}

plat::Task<> MarkerController::OnAllServiceInitializedAsync(plat::CancellationToken cancellationToken) {
  return ReadAsync(this, Liveness(), std::move(cancellationToken));
}

// A negative value counts as not marked, just like 0.
bool MarkerController::IsMarker(std::int64_t markerHash) const { return GetMarker(markerHash) > 0; }

bool MarkerController::IsMarker(const std::string& markerName) const { return IsMarker(Kiv::H(markerName)); }

std::int32_t MarkerController::GetMarker(std::int64_t markerHash) const {
  if (!isInitialized_) return 0;
  // The index operator appends a missing key, so even this const lookup can lengthen the list.
  return (*KivDataModel::Get<SaveMarkerDataModel>())[markerHash];
}

std::int32_t MarkerController::GetMarker(const std::string& markerName) const {
  return GetMarker(Kiv::H(markerName));
}

plat::Task<> MarkerController::SetMarkerAsync(std::int64_t markerHash, bool isMarker,
                                              plat::CancellationToken cancellationToken) {
  // The number selects the integer overload; passing the bool on would call this same overload
  // without end.
  return SetMarkerAsync(markerHash, static_cast<std::int32_t>(isMarker ? 1 : 0), std::move(cancellationToken));
}

plat::Task<> MarkerController::SetMarkerAsync(std::int64_t markerHash, std::int32_t markerValue,
                                              plat::CancellationToken cancellationToken) {
  // This is no coroutine: the record below is changed before the task is returned, so a lookup
  // sees the new value while the write is still pending.
  if (!isInitialized_) return plat::Task<>::CompletedTask();
  (*KivDataModel::Get<SaveMarkerDataModel>())[markerHash] = markerValue;
  return marker::SaveDateUtil::WriteSaveMarkerAsync(std::move(cancellationToken));
}

plat::Task<> MarkerController::ClearAll(plat::CancellationToken cancellationToken) {
  if (!isInitialized_) return plat::Task<>::CompletedTask();
  // Empties the list but keeps the record in the store, so later lookups and writes go on working.
  KivDataModel::Get<SaveMarkerDataModel>()->markerDataList.clear();
  return marker::SaveDateUtil::WriteSaveMarkerAsync(std::move(cancellationToken));
}

}  // namespace kiv
