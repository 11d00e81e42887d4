#include "framework/data/cache/SaveDateUtil.h"

#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"

namespace kiv::cache {

plat::Task<std::shared_ptr<SaveCacheDataModel>> SaveDateUtil::ReadSaveCacheAsync(plat::CancellationToken token) {
  auto api = std::make_shared<SaveCacheReadApi>();
  plat::Task<> run = KivDataApi::ExecuteAsync(api, token);
  co_await run;
  co_return api->GetResult();
}

plat::Task<> SaveDateUtil::WriteSaveCacheAsync(plat::CancellationToken token) {
  plat::Task<> run = KivDataApi::ExecuteAsync(std::make_shared<SaveCacheWriteApi>(), token);
  co_await run;
}

plat::Task<> SaveDateUtil::DeleteSaveCacheAsync(plat::CancellationToken token) {
  plat::Task<> run = KivDataApi::ExecuteAsync(std::make_shared<SaveCacheDeleteApi>(), token);
  co_await run;
}

}  // namespace kiv::cache
