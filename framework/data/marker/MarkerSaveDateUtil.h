#pragma once
// kiv::marker::SaveDateUtil: reads, writes and deletes the marker record "SaveMarker"
// through the data-API executor (which shows the counted loading overlay around each
// run); the record lives in the data model store. The image cache keeps a SaveDateUtil
// of its own (kiv::cache).

#include <memory>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {
class SaveMarkerDataModel;
}  // namespace kiv

namespace kiv::marker {

class SaveDateUtil {
 public:
  /// Loads the marker record into the store (the stored record, or a new empty one when
  /// there is no file or it holds another version) and returns it.
  [[nodiscard]] static plat::Task<std::shared_ptr<SaveMarkerDataModel>> ReadSaveMarkerAsync(
      plat::CancellationToken token);
  /// Writes the store's marker record.
  [[nodiscard]] static plat::Task<> WriteSaveMarkerAsync(plat::CancellationToken token);
  /// Deletes the marker file and drops the record from the store.
  [[nodiscard]] static plat::Task<> DeleteSaveMarkerAsync(plat::CancellationToken token);
};

}  // namespace kiv::marker
