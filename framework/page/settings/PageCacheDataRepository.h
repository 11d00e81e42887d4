#pragma once
// PageCacheDataRepository: a list of page settings by category, kept in memory. It
// declares a save key but neither stores nor loads anything; nothing in the system
// calls it.

#include <memory>
#include <string>
#include <vector>

#include "framework/page/settings/PageSettings.h"

namespace kiv {

/// One cached page settings entry.
struct PageCacheData {
  std::string Category;
  std::shared_ptr<kiv::PageSettings> PageSettings;
};

/// The cache's list.
struct PageCache {
  std::vector<PageCacheData> CacheList;
};

class PageCacheDataRepository {
 public:
  /// The save key the cache would be stored under.
  static constexpr const char* SaveDataKey = "PageCacheData";

  /// Appends an entry.
  static void Add(std::string category, std::shared_ptr<PageSettings> pageSettings);
  /// The entries, in order.
  [[nodiscard]] static const std::vector<PageCacheData>& GetPageDataList();
  /// True when every entry has page settings (true for an empty list).
  [[nodiscard]] static bool CheckCacheEnable();
  /// Always false: nothing is stored.
  [[nodiscard]] static bool IsExist();
  /// The cache as JSON text; nothing is kept.
  [[nodiscard]] static std::string Save();
  /// Does nothing.
  static void Load();
  /// Empties the list.
  static void Clear();
};

}  // namespace kiv
