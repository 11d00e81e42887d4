#pragma once
// Flags held in memory: a flag store for tests that set and read flags without a save file;
// a write of a flag listed in `failing` fails and changes nothing.

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

#include "framework/core/flag/IFlagDataAdapter.h"
#include "platform/async/Task.h"

namespace test_support {

class MemoryFlagAdapter final : public kiv::IFlagDataAdapter {
 public:
  std::set<std::int64_t> set;
  std::set<std::int64_t> failing;
  plat::Task<> LoadAsync(plat::CancellationToken) override { co_return; }
  bool CheckFlag(std::int64_t id) override { return set.count(id) > 0; }
  plat::Task<> SetFlagAsync(std::int64_t id, bool value, plat::CancellationToken) override {
    if (failing.count(id) > 0) throw std::runtime_error("the flag " + std::to_string(id) + " could not be written");
    if (value)
      set.insert(id);
    else
      set.erase(id);
    co_return;
  }
  plat::Task<> ClearAsync(plat::CancellationToken) override {
    set.clear();
    co_return;
  }
  plat::Task<> DeleteAsync(plat::CancellationToken) override { return ClearAsync({}); }
  void ForeachFlag(const FlagAction&) override {}
  std::int32_t GetAllFlagNum() override { return static_cast<std::int32_t>(set.size()); }
  std::int32_t GetAllTrueFlagNum() override { return GetAllFlagNum(); }
  std::int32_t GetAllFalseFlagNum() override { return 0; }
};

}  // namespace test_support
