// A collection gives the memory freed since the last one back to the system: the resident
// anonymous memory falls by what a freed run of small blocks held, though a block still in
// use lies beyond them (so the allocator could not simply shorten its heap).

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GC.h"

namespace {

// RssAnon of this process, in KiB (-1 when the system does not tell it).
long ResidentAnonymousKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
  return -1;
}

TEST(GCTest, CollectReturnsFreedMemoryToTheSystem) {
  if (ResidentAnonymousKiB() < 0) GTEST_SKIP() << "no /proc/self/status";
  constexpr int kBlocks = 160000;  // about 16 MiB of 100-byte blocks
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(kBlocks);
  for (int i = 0; i < kBlocks; ++i) {
    blocks.emplace_back(new char[100]);
    blocks.back()[0] = static_cast<char>(i);  // touched, so resident
  }
  const std::unique_ptr<char[]> inUse(new char[100]);
  inUse[0] = 1;
  blocks.clear();
  blocks.shrink_to_fit();
  const long before = ResidentAnonymousKiB();
  plat::GC::Collect();
  const long after = ResidentAnonymousKiB();
  EXPECT_GT(before - after, 8 * 1024) << before << " KiB before, " << after << " KiB after";
  plat::GC::Collect();  // nothing more to give back: harmless
}

}  // namespace
