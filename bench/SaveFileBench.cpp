// Writing and reading a save record of about 10 KB and 1 MB of JSON, whole (JSON, cipher,
// Base64, file replaced through a flushed temporary file) and in memory only (the file
// bytes without the disk), against plain OpenSSL AES-256-CBC over the same JSON bytes and
// against the baseline of the whole path: the record through nlohmann's JSON, OpenSSL's
// AES and OpenSSL's block Base64 in memory. The save path aims at 1.5 times the baseline.

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/serialize/JsonField.h"
#include "framework/data/save/SaveFileCodec.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/Engine.h"

namespace {

// The write and read benchmarks share this name and version 1, so each save replaces the file left
// by the one before.
constexpr const char* kSaveName = "BenchRecord";

// The two friends are what nlohmann's JSON finds by argument-dependent lookup when it converts a
// record, so a field added here must be added to both to survive a save and a load.
struct BenchRecord : kiv::JsonDataModel<BenchRecord, kiv::SaveFileDataModelBase> {
  std::vector<std::string> lines;
  friend void to_json(nlohmann::json& j, const BenchRecord& r) { j["lines"] = r.lines; }
  friend void from_json(const nlohmann::json& j, BenchRecord& r) { kiv::ReadOptional(j, "lines", r.lines); }
};

// One engine (for the persistent data path) and one key for the whole run.
struct Environment {
  // The folder must exist before the engine is given its path, and the key must be set before
  // anything is encoded or decoded.
  Environment() {
    // The random suffix keeps runs that overlap in time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("save-bench-" + plat::RandomText(8, "abcdefgh"));
    std::filesystem::create_directories(folder);
    plat::EngineSettings settings;
    settings.persistentDataPath = folder.string();
    engine = std::make_unique<plat::Engine>(settings);
    // 32 characters supply the 32 bytes of an AES-256 key. The key is also kept as a member so
    // that the plain OpenSSL runs use the same one.
    key = plat::RandomText(32, kiv::EncryptionUtil::PasswordChars);
    kiv::EncryptionUtil::SetEncryptKey(key);
  }
  ~Environment() {
    // Members are destroyed only after this body, so the engine is ended by hand before its data
    // folder goes. The error_code overload reports a failed removal without throwing out of the
    // destructor.
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  std::unique_ptr<plat::Engine> engine;
  std::string key;
};

// The first call does the setup. Benchmarks that ignore the returned reference still call it,
// because the save code needs the key and the engine's path in place.
Environment& Env() {
  static Environment environment;
  return environment;
}

// A record whose JSON text is about `bytes` long.
BenchRecord MakeRecord(std::int64_t bytes) {
  BenchRecord record;
  const std::string line(60, 'x');
  // Each line costs 63 bytes of JSON: 60 characters, two quotes and a comma. For 10,240 bytes the
  // loop adds 163 lines, 10,269 bytes before the surrounding object, so the text slightly
  // overshoots the request.
  for (std::int64_t size = 0; size < bytes; size += static_cast<std::int64_t>(line.size()) + 3) record.lines.push_back(line);
  return record;
}

void Processed(benchmark::State& state) {
  // Counts the requested JSON size, not the size of the cipher text or the file, so throughput
  // compares directly between the benchmarks here.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_SaveFileWrite(benchmark::State& state) {
  Env();
  auto record = MakeRecord(state.range(0));
  for (auto _ : state) {
    auto task = kiv::SaveFileSaveLoader::SaveAsync(kSaveName, 1, record, {});
    task.Result();
  }
  Processed(state);
}

void BM_SaveFileRead(benchmark::State& state) {
  Env();
  auto record = MakeRecord(state.range(0));
  // The file is written once before timing, so this benchmark does not depend on the write
  // benchmark having run.
  auto write = kiv::SaveFileSaveLoader::SaveAsync(kSaveName, 1, record, {});
  write.Result();
  for (auto _ : state) {
    auto [read, changed] = kiv::SaveFileSaveLoader::Load<BenchRecord>(kSaveName, 1);
    // A record reported as changed counts as a failure too, so the timing covers only loads that
    // return the record as it was saved.
    if (!read || changed) throw std::runtime_error("the bench record did not read back");
    benchmark::DoNotOptimize(read);
  }
  Processed(state);
}

void BM_SaveFileEncodeInMemory(benchmark::State& state) {
  Env();
  // Serialized before the loop, so only the codec is timed; the baseline write, by contrast,
  // serializes on each pass.
  const auto json = MakeRecord(state.range(0)).SerializeJson(false);
  for (auto _ : state) benchmark::DoNotOptimize(kiv::SaveFileCodec::Encode(json));
  Processed(state);
}

void BM_SaveFileDecodeInMemory(benchmark::State& state) {
  Env();
  const auto bytes = kiv::SaveFileCodec::Encode(MakeRecord(state.range(0)).SerializeJson(false));
  for (auto _ : state) benchmark::DoNotOptimize(kiv::SaveFileCodec::Decode(bytes));
  Processed(state);
}

// AES-256-CBC straight through OpenSSL's EVP interface, the floor under the cipher step.
std::vector<std::uint8_t> OpenSslAes(const std::vector<std::uint8_t>& input, const std::string& key,
                                     const std::string& iv, bool encrypt) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  // CBC padding adds 1 to 16 bytes when encrypting, so one extra block is enough: 10,240 bytes in
  // give 10,256 out.
  std::vector<std::uint8_t> output(input.size() + 16);
  int produced = 0;
  int final = 0;
  // The chain stops at the first step that fails. OpenSSL takes the key and IV as bare pointers,
  // so the caller must supply at least 32 and 16 bytes. Sizes pass as int, which bounds the input.
  const bool ok =
      context != nullptr &&
      EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                        reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) == 1 &&
      EVP_CipherUpdate(context, output.data(), &produced, input.data(), static_cast<int>(input.size())) == 1 &&
      EVP_CipherFinal_ex(context, output.data() + produced, &final) == 1;
  // Freed before the result is tested, so the throw below does not leak the context; freeing a
  // null one does nothing.
  EVP_CIPHER_CTX_free(context);
  if (!ok) throw std::runtime_error("OpenSSL AES failed");
  // Cuts the spare room: the length is what the update wrote plus the last block's bytes, which on
  // decryption leaves out the padding.
  output.resize(static_cast<std::size_t>(produced + final));
  return output;
}

std::vector<std::uint8_t> JsonBytes(std::int64_t size) {
  const auto json = MakeRecord(size).SerializeJson(false);
  return {json.begin(), json.end()};
}

void BM_OpenSslAesEncrypt(benchmark::State& state) {
  const auto& env = Env();
  const auto plain = JsonBytes(state.range(0));
  // One IV serves the whole run, which keeps random generation out of the timing.
  const std::string iv = kiv::EncryptionUtil::CreateRandomPassword();
  for (auto _ : state) benchmark::DoNotOptimize(OpenSslAes(plain, env.key, iv, true));
  Processed(state);
}

void BM_OpenSslAesDecrypt(benchmark::State& state) {
  const auto& env = Env();
  const std::string iv = kiv::EncryptionUtil::CreateRandomPassword();
  // Encrypted up front with the same key and IV that the loop decrypts with; a mismatch could make
  // the padding check fail and throw.
  const auto cipher = OpenSslAes(JsonBytes(state.range(0)), env.key, iv, true);
  for (auto _ : state) benchmark::DoNotOptimize(OpenSslAes(cipher, env.key, iv, false));
  Processed(state);
}

// The baseline of the save path: the same record through nlohmann's JSON, OpenSSL's AES
// and OpenSSL's block Base64, in memory, with none of the file format, checks or disk.
std::string OpenSslBase64(const std::vector<std::uint8_t>& bytes) {
  // Three bytes become four characters, rounded up, plus one for the terminating NUL that
  // EVP_EncodeBlock writes. Five bytes need 8 + 1 = 9; the returned count, 8, leaves out the NUL
  // and the resize drops it.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

std::vector<std::uint8_t> OpenSslUnBase64(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0) throw std::runtime_error("OpenSSL Base64 failed");
  // EVP_DecodeBlock counts padding as decoded zero bytes, so they are taken off here. "QUI="
  // decodes to 3 bytes and keeps 2; "QQ==" decodes to 3 and keeps 1.
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  bytes.resize(static_cast<std::size_t>(n) - padding);
  return bytes;
}

void BM_BaselineJsonAesBase64Write(benchmark::State& state) {
  const auto& env = Env();
  const auto record = MakeRecord(state.range(0));
  const std::string iv = kiv::EncryptionUtil::CreateRandomPassword();
  for (auto _ : state) {
    const std::string json = record.SerializeJson(false);
    const std::vector<std::uint8_t> plain(json.begin(), json.end());
    benchmark::DoNotOptimize(OpenSslBase64(OpenSslAes(plain, env.key, iv, true)));
  }
  Processed(state);
}

void BM_BaselineJsonAesBase64Read(benchmark::State& state) {
  const auto& env = Env();
  const std::string iv = kiv::EncryptionUtil::CreateRandomPassword();
  const std::string text = OpenSslBase64(OpenSslAes(JsonBytes(state.range(0)), env.key, iv, true));
  for (auto _ : state) {
    const auto plain = OpenSslAes(OpenSslUnBase64(text), env.key, iv, false);
    // A new record on each pass, so parsing starts from an empty list and its allocations are
    // timed each time.
    BenchRecord record;
    record.DeserializeJson(std::string(plain.begin(), plain.end()));
    benchmark::DoNotOptimize(record);
  }
  Processed(state);
}

}  // namespace

// The arguments are the JSON sizes read through state.range(0): 10 << 10 is 10,240 bytes and 1 <<
// 20 is 1,048,576.
BENCHMARK(BM_BaselineJsonAesBase64Write)->Arg(10 << 10)->Arg(1 << 20);
BENCHMARK(BM_BaselineJsonAesBase64Read)->Arg(10 << 10)->Arg(1 << 20);
BENCHMARK(BM_SaveFileWrite)->Arg(10 << 10)->Arg(1 << 20);
BENCHMARK(BM_SaveFileRead)->Arg(10 << 10)->Arg(1 << 20);
BENCHMARK(BM_SaveFileEncodeInMemory)->Arg(10 << 10)->Arg(1 << 20);
BENCHMARK(BM_SaveFileDecodeInMemory)->Arg(10 << 10)->Arg(1 << 20);
BENCHMARK(BM_OpenSslAesEncrypt)->Arg(10 << 10)->Arg(1 << 20);
BENCHMARK(BM_OpenSslAesDecrypt)->Arg(10 << 10)->Arg(1 << 20);
