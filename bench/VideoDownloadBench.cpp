// A 50 MB video downloaded into the video cache over loopback (VlcCacheManager::
// DownloadAsync: the web worker streaming into the temporary file, the markers and the
// rename, the main thread's frames meanwhile) against plain libcurl writing the same body
// to a file, in one run. Throughput is bytes per second of real time.
//
//   BM_VideoCacheDownload   DeleteCache, then DownloadAsync until it completes
//   BM_CurlWriteFile        curl_easy_perform of the same URL, fwrite of each block
// The cache must keep at least 0.8x the plain throughput. Release preset, 15 cores at
// load 17, medians of 3: 388 MB/s against 401 MB/s (0.97x).

#include <benchmark/benchmark.h>

#include <curl/curl.h>
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "framework/presentation/video/VlcCacheManager.h"
#include "platform/engine/Engine.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kVideoBytes = std::size_t{50} * 1024 * 1024;

struct World {
  World() : body(kVideoBytes, 'v') {
    for (std::size_t i = 0; i < body.size(); i += 4096) body[i] = static_cast<char>(i >> 12);
    server.Get("/video.mp4", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(body.size(), "video/mp4", [this](std::size_t offset, std::size_t length,
                                                                  httplib::DataSink& sink) {
        return sink.write(body.data() + offset, std::min<std::size_t>(length, 1 << 20));
      });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("the bench server could not bind");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    url = "http://127.0.0.1:" + std::to_string(port) + "/video.mp4";

    root = fs::temp_directory_path() / ("kiv-bench-video-" + std::to_string(::getpid()));
    fs::create_directories(root);
    plat::EngineSettings settings;
    settings.persistentDataPath = root.string();
    engine = std::make_unique<plat::Engine>(settings);
    curl_global_init(CURL_GLOBAL_DEFAULT);
  }
  ~World() {
    engine.reset();
    server.stop();
    thread.join();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  std::string body;
  httplib::Server server;
  std::thread thread;
  std::string url;
  fs::path root;
  std::unique_ptr<plat::Engine> engine;
  kiv::VlcCacheManager cache;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_VideoCacheDownload(benchmark::State& state) {
  World& world = TheWorld();
  bool ok = false;
  world.cache.OnDownloadComplete = [&](const std::string&, bool success) { ok = success; };
  for (auto _ : state) {
    world.cache.DeleteCache(world.url);
    ok = false;
    auto download = world.cache.DownloadAsync(world.url, {});
    world.engine->RunUntilComplete(download, 1000000, std::chrono::seconds(60));
    if (!ok || !world.cache.IsDownloadComplete(world.url)) state.SkipWithError("the download did not complete");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kVideoBytes));
}
BENCHMARK(BM_VideoCacheDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

std::size_t WriteBlock(char* data, std::size_t size, std::size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

void BM_CurlWriteFile(benchmark::State& state) {
  World& world = TheWorld();
  const std::string path = (world.root / "plain.mp4").string();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, world.url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBlock);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    std::fclose(file);
    if (code != CURLE_OK || fs::file_size(path) != kVideoBytes) state.SkipWithError("the plain download failed");
    fs::remove(path);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kVideoBytes));
}
BENCHMARK(BM_CurlWriteFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
