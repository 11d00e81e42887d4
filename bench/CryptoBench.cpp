// AES-256-CBC and Base64 over a 10 KB and a 1 MB buffer (the sizes of a small and a
// large save record), against a plain copy of the same bytes in the same run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/SecureRandom.h"

namespace {

// Sized by the registered Arg, which range(0) returns. Callers fill it before their timed loop, so
// generating random bytes is never measured.
std::vector<std::uint8_t> Buffer(benchmark::State& state) {
  return plat::RandomBytes(static_cast<std::size_t>(state.range(0)));
}

void Processed(benchmark::State& state) {
  // Runs after the loop, when iterations() holds the final count: 100 iterations at 10,240 bytes
  // report 1,024,000 bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// Drawn once at program start and shared, since decryption needs the same key and IV that produced
// its input.
const std::vector<std::uint8_t> kKey = plat::RandomBytes(plat::Aes256Cbc::KeySize);
const std::vector<std::uint8_t> kIv = plat::RandomBytes(plat::Aes256Cbc::IvSize);

void BM_Memcpy(benchmark::State& state) {
  const auto source = Buffer(state);
  // Allocated once outside the loop, so the baseline times the copy alone.
  std::vector<std::uint8_t> target(source.size());
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::ClobberMemory();
  }
  Processed(state);
}

void BM_AesEncrypt(benchmark::State& state) {
  const auto plain = Buffer(state);
  for (auto _ : state) benchmark::DoNotOptimize(plat::Aes256Cbc::Encrypt(kKey, kIv, plain));
  Processed(state);
}

void BM_AesDecrypt(benchmark::State& state) {
  // Encrypted once, untimed. Throughput still counts the plaintext size from range(0), not the
  // cipher's length.
  const auto cipher = plat::Aes256Cbc::Encrypt(kKey, kIv, Buffer(state));
  for (auto _ : state) benchmark::DoNotOptimize(plat::Aes256Cbc::Decrypt(kKey, kIv, cipher));
  Processed(state);
}

void BM_Base64Encode(benchmark::State& state) {
  const auto bytes = Buffer(state);
  for (auto _ : state) benchmark::DoNotOptimize(plat::Base64Encode(bytes));
  Processed(state);
}

void BM_Base64Decode(benchmark::State& state) {
  // The rate counts decoded bytes, not characters read: 10,240 bytes become roughly 13,650
  // characters of text.
  const std::string text = plat::Base64Encode(Buffer(state));
  for (auto _ : state) benchmark::DoNotOptimize(plat::Base64Decode(text));
  Processed(state);
}

constexpr std::int64_t k10KB = 10 * 1024;
constexpr std::int64_t k1MB = 1024 * 1024;

// Each Arg registers a separate run, so every codec result has a copy baseline of equal size.
BENCHMARK(BM_Memcpy)->Arg(k10KB)->Arg(k1MB);
BENCHMARK(BM_AesEncrypt)->Arg(k10KB)->Arg(k1MB);
BENCHMARK(BM_AesDecrypt)->Arg(k10KB)->Arg(k1MB);
BENCHMARK(BM_Base64Encode)->Arg(k10KB)->Arg(k1MB);
BENCHMARK(BM_Base64Decode)->Arg(k10KB)->Arg(k1MB);

}  // namespace
