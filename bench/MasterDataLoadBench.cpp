// Loading about 5 MB of enciphered master data (a flag table of about 4 MB and a tips
// table of about 1 MB, MessagePack maps as the asset tool writes them): decipher, decode
// into the tables and build their indexes, as the read-asset API does, against the floor
// of the same work: OpenSSL's AES-256-CBC decrypt and msgpack-cxx's plain unpack of the
// same bytes, in the same run. The load aims at no more than twice the floor; the
// "ratio" counter of BM_LoadTables is the load's time over the floor's.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <openssl/evp.h>

#include <ctime>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/data/api/KivDataApi.h"
#include "game/protocol/master/MasterDataReadAssetApis.h"
#include "platform/assets/TextAsset.h"

namespace {

constexpr const char* kKey = "BenchMasterKey0123456789abcdefXY";
constexpr const char* kIv = "BenchMasterIv16c";

std::vector<std::uint8_t> Pack(const auto& write) {
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> packer(buffer);
  write(packer);
  return {reinterpret_cast<const std::uint8_t*>(buffer.data()),
          reinterpret_cast<const std::uint8_t*>(buffer.data()) + buffer.size()};
}

void Key(msgpack::packer<msgpack::sbuffer>& p, const std::string& key) { p.pack(key); }

std::vector<std::uint8_t> FlagTable(std::size_t rows) {
  return Pack([&](auto& p) {
    p.pack_map(1);
    Key(p, "DataList");
    p.pack_array(static_cast<std::uint32_t>(rows));
    for (std::size_t i = 0; i < rows; ++i) {
      p.pack_map(4);
      Key(p, "FlagId");
      p.pack("TutorialStep" + std::to_string(i) + "Completed");
      Key(p, "StrageType");
      p.pack(i % 3 == 0 ? "Server" : "ClientDevice");
      Key(p, "DefaultValue");
      p.pack(i % 2 == 0);
      Key(p, "Discription");
      p.pack("Set when the player has finished step " + std::to_string(i) + " of the tutorial.");
    }
  });
}

std::vector<std::uint8_t> TipsTable(std::size_t rows) {
  return Pack([&](auto& p) {
    p.pack_map(1);
    Key(p, "DataList");
    p.pack_array(static_cast<std::uint32_t>(rows));
    for (std::size_t i = 0; i < rows; ++i) {
      p.pack_map(3);
      Key(p, "Id");
      p.pack(static_cast<std::int32_t>(i));
      Key(p, "LocalizeStringId");
      p.pack("Tips_Loading_" + std::to_string(i));
      Key(p, "AssetName");
      p.pack("tips_picture_" + std::to_string(i % 400));
    }
  });
}

struct Environment {
  Environment() {
    // Both sides allocate and free megabytes per run: keep glibc from handing the heap back
    // to the system after each one, so that neither measures page faults of its regrowth.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    kiv::EncryptionUtil::SetEncryptKey(kKey);
    kiv::KivDataApi::SetDataApiPassword(kIv);
    flagsPlain = FlagTable(28000);
    tipsPlain = TipsTable(14000);
    flags = kiv::EncryptionUtil::EncryptAes(flagsPlain, kIv);
    tips = kiv::EncryptionUtil::EncryptAes(tipsPlain, kIv);
  }
  std::vector<std::uint8_t> flagsPlain, tipsPlain, flags, tips;
};

Environment& Env() {
  static Environment env;
  return env;
}

// The floor: OpenSSL's decrypt and msgpack-cxx's unpack, nothing else.
std::size_t Floor(const std::vector<std::uint8_t>& cipher) {
  std::vector<std::uint8_t> plain(cipher.size() + 32);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n1 = 0, n2 = 0;
  if (EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(kKey),
                         reinterpret_cast<const unsigned char*>(kIv)) != 1 ||
      EVP_DecryptUpdate(ctx, plain.data(), &n1, cipher.data(), static_cast<int>(cipher.size())) != 1 ||
      EVP_DecryptFinal_ex(ctx, plain.data() + n1, &n2) != 1) {
    EVP_CIPHER_CTX_free(ctx);
    throw std::runtime_error("decrypt failed");
  }
  EVP_CIPHER_CTX_free(ctx);
  const msgpack::object_handle handle =
      msgpack::unpack(reinterpret_cast<const char*>(plain.data()), static_cast<std::size_t>(n1 + n2));
  return handle.get().via.map.size;
}

// The load as the read-asset API does it (the asset already in memory): decipher, bounded
// decode, conversion into the table, the store's InitializeDataModel. The table is kept:
// a load at boot frees no earlier one, so its destruction is not timed.
template <class Api>
std::shared_ptr<const void> Load(Api& api, const plat::TextAsset& asset) {
  auto table = api.Decode(asset);
  table->InitializeDataModel();
  return table;
}

// CPU seconds of this thread, so that other work on the machine does not skew the ratio.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsOf(auto&& run, int repeats) {
  const double start = ThreadSeconds();
  for (int i = 0; i < repeats; ++i) benchmark::DoNotOptimize(run());
  return ThreadSeconds() - start;
}

void BM_Floor(benchmark::State& state) {
  auto& env = Env();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Floor(env.flags));
    benchmark::DoNotOptimize(Floor(env.tips));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (env.flags.size() + env.tips.size())));
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

void BM_LoadTables(benchmark::State& state) {
  auto& env = Env();
  const plat::TextAsset flagAsset("FlagMasterDataTable", env.flags);
  const plat::TextAsset tipsAsset("TipsMasterDataTable", env.tips);
  nerolu::FlagMasterDataTableReadAssetApi flagsApi(false, true);
  nerolu::TipsMasterDataTableReadAssetApi tipsApi(false, true);
  std::vector<std::shared_ptr<const void>> loaded;
  for (auto _ : state) {
    loaded.push_back(Load(flagsApi, flagAsset));
    loaded.push_back(Load(tipsApi, tipsAsset));
    state.PauseTiming();
    loaded.clear();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (env.flags.size() + env.tips.size())));
  // Both, interleaved in this run, for the ratio.
  constexpr int kRepeats = 5;
  double load = 0, floor = 0;
  for (int round = 0; round < 3; ++round) {
    floor += SecondsOf([&] { return Floor(env.flags) + Floor(env.tips); }, kRepeats);
    load += SecondsOf(
        [&] {
          loaded.push_back(Load(flagsApi, flagAsset));
          loaded.push_back(Load(tipsApi, tipsAsset));
          return loaded.size();
        },
        kRepeats);
    loaded.clear();
  }
  state.counters["ratio"] = load / floor;
  state.counters["MB"] = static_cast<double>(env.flags.size() + env.tips.size()) / 1e6;
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

}  // namespace
