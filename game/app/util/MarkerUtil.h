#pragma once
// MarkerUtil: the seen-markers of tackles, tackle boxes, other items and tackle skill
// unlocks in the framework's marker store, each under Kiv::H of its family's prefix and the
// id's text. One instance binds the marker controller (held weakly); without one every
// marker reads as unset and setting one does nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace kiv {
class MarkerController;
}

namespace nerolu {

class MarkerUtil final : public plat::IDisposable {
 public:
  explicit MarkerUtil(const std::shared_ptr<kiv::MarkerController>& markers);
  ~MarkerUtil() override;
  MarkerUtil(const MarkerUtil&) = delete;
  MarkerUtil& operator=(const MarkerUtil&) = delete;
  void Dispose() override;

  [[nodiscard]] static std::int64_t CreateTackleListTackleMarkerHash(const std::string& id);
  [[nodiscard]] static std::int64_t CreateTackleBoxListTackleBoxMarkerHash(const std::string& id);
  [[nodiscard]] static std::int64_t CreateOtherListOtherMarkerHash(const std::string& id);
  [[nodiscard]] static std::int64_t CreateTackleDetailUnlockMarkerHash(const std::string& id);

  [[nodiscard]] static bool IsTackleListTackleMarker(const std::string& id);
  [[nodiscard]] static bool IsTackleBoxListTackleBoxMarker(const std::string& id);
  [[nodiscard]] static bool IsOtherListOtherMarker(const std::string& id);
  [[nodiscard]] static bool IsTackleDetailUnlockMarker(const std::string& id);

  static plat::Task<> SetTackleListTackleMarkerAsync(const std::string& id, bool isMark, plat::CancellationToken token);
  static plat::Task<> SetTackleBoxListTackleBoxMarkerAsync(const std::string& id, bool isMark,
                                                           plat::CancellationToken token);
  static plat::Task<> SetOtherListOtherMarkerAsync(const std::string& id, bool isMark, plat::CancellationToken token);
  static plat::Task<> SetTackleDetailUnlockMarkerAsync(const std::string& id, bool isMark,
                                                       plat::CancellationToken token);
};

}  // namespace nerolu
