/*
 * Maps an item id to a marker hash and reads or sets that marker in the bound controller. Each
 * family has its own Create function, and its Is and Set methods both go through it, so they
 * address the same marker. The two helpers IsSet and Set hold the handling of an unbound
 * controller in one place.
 */
#include "game/app/util/MarkerUtil.h"

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/marker/MarkerController.h"

namespace nerolu {

namespace {

kiv::FacadeSlot<kiv::MarkerController> g_markers{"MarkerUtil.MarkerController"};

bool IsSet(std::int64_t hash) {
  const auto markers = g_markers.Get();
  return markers && markers->IsMarker(hash);
}

// Completes at once when unbound. The local pointer keeps the controller alive until the await
// ends.
plat::Task<> Set(std::int64_t hash, bool isMark, plat::CancellationToken token) {
  const auto markers = g_markers.Get();
  if (!markers) co_return;
  auto run = markers->SetMarkerAsync(hash, isMark, std::move(token));
  co_await run;
}

}  // namespace

MarkerUtil::MarkerUtil(const std::shared_ptr<kiv::MarkerController>& markers) { g_markers.Bind(markers, this); }
// Dispose may already have unbound the same owner, so Unbind can be called twice.
MarkerUtil::~MarkerUtil() { g_markers.Unbind(this); }
void MarkerUtil::Dispose() { g_markers.Unbind(this); }

// The prefix keeps equal ids of different families apart: id "12" is hashed here as
// "TackleListTackle12", and for other items as "OtherListOther12". Changing a prefix changes the
// hashes, so markers set earlier would no longer be found.
std::int64_t MarkerUtil::CreateTackleListTackleMarkerHash(const std::string& id) { return kiv::Kiv::H("TackleListTackle" + id); }
std::int64_t MarkerUtil::CreateTackleBoxListTackleBoxMarkerHash(const std::string& id) {
  return kiv::Kiv::H("TackleBoxListTackleBox" + id);
}
std::int64_t MarkerUtil::CreateOtherListOtherMarkerHash(const std::string& id) { return kiv::Kiv::H("OtherListOther" + id); }
std::int64_t MarkerUtil::CreateTackleDetailUnlockMarkerHash(const std::string& id) {
  return kiv::Kiv::H("TackleDetailUnlock" + id);
}

bool MarkerUtil::IsTackleListTackleMarker(const std::string& id) { return IsSet(CreateTackleListTackleMarkerHash(id)); }
bool MarkerUtil::IsTackleBoxListTackleBoxMarker(const std::string& id) {
  return IsSet(CreateTackleBoxListTackleBoxMarkerHash(id));
}
bool MarkerUtil::IsOtherListOtherMarker(const std::string& id) { return IsSet(CreateOtherListOtherMarkerHash(id)); }
bool MarkerUtil::IsTackleDetailUnlockMarker(const std::string& id) { return IsSet(CreateTackleDetailUnlockMarkerHash(id)); }

// The hash is computed before Set starts, so the id reference is not needed once this call
// returns; the same holds for the three setters below.
plat::Task<> MarkerUtil::SetTackleListTackleMarkerAsync(const std::string& id, bool isMark, plat::CancellationToken token) {
  return Set(CreateTackleListTackleMarkerHash(id), isMark, std::move(token));
}
plat::Task<> MarkerUtil::SetTackleBoxListTackleBoxMarkerAsync(const std::string& id, bool isMark,
                                                              plat::CancellationToken token) {
  return Set(CreateTackleBoxListTackleBoxMarkerHash(id), isMark, std::move(token));
}
plat::Task<> MarkerUtil::SetOtherListOtherMarkerAsync(const std::string& id, bool isMark, plat::CancellationToken token) {
  return Set(CreateOtherListOtherMarkerHash(id), isMark, std::move(token));
}
plat::Task<> MarkerUtil::SetTackleDetailUnlockMarkerAsync(const std::string& id, bool isMark,
                                                          plat::CancellationToken token) {
  return Set(CreateTackleDetailUnlockMarkerHash(id), isMark, std::move(token));
}

}  // namespace nerolu
