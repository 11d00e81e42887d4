#pragma once
// MarkerController: the marker service. Markers are small persistent integers per name
// hash (Kiv::H) that remember what the player has already seen ("new" badges). They live
// in the record "SaveMarker" (version 1) of the data model store, read from its save
// file in phase two of the start; a file of another version is discarded and the
// markers start empty.
//
// Before phase two has read the record, reads answer false or 0 and writes do nothing.
// Reading a marker that was never set lists it as 0 in the record in memory; it reaches
// the file with the next write. A write changes the record first and then writes the
// whole record, so a failed write leaves the new value in memory; failures of the read
// and the writes pass to the caller. Main thread only.
//
//   if (!markers->IsMarker("Tackle:42")) { ...show the badge...;
//     co_await markers->SetMarkerAsync(Kiv::H("Tackle:42"), true, token); }

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/service/ServiceBase.h"

namespace kiv {

class MarkerController : public ServiceBase {
 public:
  /// Reads the record (kiv::marker::SaveDateUtil::ReadSaveMarkerAsync), then counts as
  /// initialised. A failed read leaves it uninitialised and fails the phase.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancellationToken) override;

  /// Whether phase two has read the record.
  [[nodiscard]] bool IsInitialized() const noexcept { return isInitialized_; }

  /// True when initialised and the marker's value is above 0.
  [[nodiscard]] bool IsMarker(std::int64_t markerHash) const;
  [[nodiscard]] bool IsMarker(const std::string& markerName) const;
  /// The marker's value when initialised, else 0.
  [[nodiscard]] std::int32_t GetMarker(std::int64_t markerHash) const;
  [[nodiscard]] std::int32_t GetMarker(const std::string& markerName) const;

  /// Stores 1 for true and 0 for false.
  [[nodiscard]] plat::Task<> SetMarkerAsync(std::int64_t markerHash, bool isMarker,
                                            plat::CancellationToken cancellationToken);
  /// When initialised: sets the value in the record and writes the record; otherwise
  /// completes without effect.
  [[nodiscard]] plat::Task<> SetMarkerAsync(std::int64_t markerHash, std::int32_t markerValue,
                                            plat::CancellationToken cancellationToken);
  /// When initialised: empties the record and writes it; otherwise nothing.
  [[nodiscard]] plat::Task<> ClearAll(plat::CancellationToken cancellationToken);

 private:
  static plat::Task<> ReadAsync(MarkerController* self, std::shared_ptr<const LivenessToken> liveness,
                                plat::CancellationToken cancellationToken);

  bool isInitialized_ = false;
};

}  // namespace kiv
