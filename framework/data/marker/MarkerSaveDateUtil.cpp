/*
 * Runs one save-file API object per operation through the executor. The read returns the record
 * its API object loaded; the write is given no record, because it takes the one in the store.
 */
#include "framework/data/marker/MarkerSaveDateUtil.h"

#include "framework/data/api/KivDataApi.h"
#include "framework/data/marker/SaveMarkerApi.h"

namespace kiv::marker {

plat::Task<std::shared_ptr<SaveMarkerDataModel>> SaveDateUtil::ReadSaveMarkerAsync(plat::CancellationToken token) {
  // Kept in a local because the result is fetched from the same object after the run. If the run
  // throws, GetResult is not reached.
  auto api = std::make_shared<SaveMarkerReadApi>();
  plat::Task<> run = KivDataApi::ExecuteAsync(api, token);
  co_await run;
  co_return api->GetResult();
}

plat::Task<> SaveDateUtil::WriteSaveMarkerAsync(plat::CancellationToken token) {
  plat::Task<> run = KivDataApi::ExecuteAsync(std::make_shared<SaveMarkerWriteApi>(), token);
  co_await run;
}

plat::Task<> SaveDateUtil::DeleteSaveMarkerAsync(plat::CancellationToken token) {
  plat::Task<> run = KivDataApi::ExecuteAsync(std::make_shared<SaveMarkerDeleteApi>(), token);
  co_await run;
}

}  // namespace kiv::marker
