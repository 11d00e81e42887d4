#pragma once
// Frames as PNG files on a local HTTP server, reached through the asset store's remote
// content (HttpContentSource) under the addresses the players ask for: a frame may be
// served, served slowly (its answer held until OpenGate) or left missing (404). The
// stepped runners wait for transfers, which a held answer never ends, so waits here step
// single frames against a real-time deadline instead.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/HttpContentSource.h"
#include "platform/assets/ResourceLocator.h"
#include "platform/engine/Engine.h"
#include "platform/image/ImageCodec.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {

/// How a frame is offered: served, served slowly (held until OpenGate), listed in the
/// catalogue but missing on the server (404), or not listed at all (no such asset).
enum class FrameServing { Served, Slow, Missing, Unlisted };

class FrameServerFixture : public ::testing::Test {
 protected:
  static plat::EngineSettings FrameEngineSettings() {
    plat::EngineSettings settings;
    settings.stepDelta = 1.0f / 60.0f;
    return settings;
  }

  /// Lists `address` in the remote catalogue, served as `serving` from /file/<n>.png.
  void AddFrame(const std::string& address, FrameServing serving) {
    const std::string file = "f" + std::to_string(entries_.size()) + ".png";
    const std::vector<std::uint8_t> png = FramePng(static_cast<int>(entries_.size()));
    if (serving == FrameServing::Served || serving == FrameServing::Slow) {
      server.ServeFile(file, std::string(png.begin(), png.end()), "image/png", serving == FrameServing::Slow);
    }
    fileByAddress_.emplace_back(address, file);
    if (serving == FrameServing::Unlisted) return;
    plat::ContentEntry entry;
    entry.address = address;
    entry.url = server.Url("/file/" + file);
    entry.size = static_cast<std::int64_t>(png.size());
    entry.hash = "v1";
    entries_.push_back(std::move(entry));
  }
  /// Makes the listed frames reachable (call once, after the AddFrame calls).
  void PublishFrames() { store->AddResourceLocator(std::make_shared<plat::ResourceLocator>("Frames", entries_)); }

  /// How many requests reached the server for `address`.
  [[nodiscard]] std::size_t RequestsFor(const std::string& address) const {
    std::string file;
    for (const auto& [a, f] : fileByAddress_)
      if (a == address) file = f;
    std::size_t count = 0;
    for (const auto& seen : server.Seen())
      if (seen.path == "/file/" + file) ++count;
    return count;
  }

  /// Steps single frames until `done` holds; false past a real-time deadline.
  bool StepUntil(const std::function<bool()>& done, const std::function<void()>& eachFrame = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.StepFrame();
      if (eachFrame) eachFrame();
      std::this_thread::yield();
    }
    return true;
  }

  [[nodiscard]] static std::size_t RecordedHandles() { return kiv::AddressableController::HandleAssetCache().size(); }

  plat::test::LocalHttpServer server;
  plat::Engine engine{FrameEngineSettings()};
  ::test_support::TemporaryFolder folder;
  std::unique_ptr<plat::AssetStore> store = MakeStore(folder.path());

 private:
  static std::unique_ptr<plat::AssetStore> MakeStore(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "root");
    return std::make_unique<plat::AssetStore>(
        plat::AssetStoreSettings{folder / "root", folder / "cache", std::make_shared<plat::HttpContentSource>()});
  }
  static std::vector<std::uint8_t> FramePng(int seed) {
    std::vector<std::uint8_t> rgba(2 * 2 * 4, static_cast<std::uint8_t>(seed));
    return plat::EncodePng(2, 2, rgba);
  }
  std::vector<plat::ContentEntry> entries_;
  std::vector<std::pair<std::string, std::string>> fileByAddress_;
};

/// The oracle's lines for `kind`, split at tabs.
inline std::vector<std::vector<std::string>> FrameOracleRows(const std::string& kind) {
  std::vector<std::vector<std::string>> rows;
  const char* source = std::getenv("KIV_SOURCE_DIR");
  if (!source) return rows;
  const std::string command = std::string("python3 '") + source +
                              "/tests/game/ui/cutscene/oracle/frame_and_barrel_draws.py' " + kind;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return rows;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    rows.push_back(std::move(cells));
  }
  pclose(pipe);
  return rows;
}

/// A float from the oracle's hexadecimal bits.
inline float FloatFromOracleBits(const std::string& hex) {
  const auto bits = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace nerolu::test
