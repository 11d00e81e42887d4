/*
 * Keeps page settings with their category in one process-wide list that Add extends and Clear
 * empties. Readers get a reference to the live list, so a later Add or Clear can invalidate their
 * iterators.
 */
#include "framework/page/settings/PageCacheDataRepository.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace kiv {

namespace {

PageCache& Cache() {
  static PageCache cache;
  return cache;
}

}  // namespace

void PageCacheDataRepository::Add(std::string category, std::shared_ptr<PageSettings> pageSettings) {
  Cache().CacheList.push_back(PageCacheData{std::move(category), std::move(pageSettings)});
}

const std::vector<PageCacheData>& PageCacheDataRepository::GetPageDataList() { return Cache().CacheList; }

bool PageCacheDataRepository::CheckCacheEnable() {
  const auto& list = Cache().CacheList;
  // An empty list passes, since all_of over nothing is true; a single entry with null settings
  // makes the result false.
  return std::all_of(list.begin(), list.end(), [](const PageCacheData& d) { return d.PageSettings != nullptr; });
}

bool PageCacheDataRepository::IsExist() { return false; }

std::string PageCacheDataRepository::Save() {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& entry : Cache().CacheList) {
    // An entry without settings is written with a null PageName instead of being skipped, so the
    // output keeps one element per entry.
    list.push_back({{"Category", entry.Category},
                    {"PageName", entry.PageSettings ? nlohmann::json(entry.PageSettings->pageName) : nlohmann::json()}});
  }
  return nlohmann::json{{"CacheList", list}}.dump();
}

void PageCacheDataRepository::Load() {}

void PageCacheDataRepository::Clear() { Cache().CacheList.clear(); }

}  // namespace kiv
