// One read-change-write of the local user record as the game does it (the per-file lock,
// the save file read, deciphered and parsed, one member changed, the file written back
// through its temporary file), against OpenSSL's AES-256-CBC deciphering and enciphering
// the same JSON bytes in memory: the floor under the cipher work of one such change.

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/protocol/save/SaveRecords.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/Engine.h"
#include "platform/native/SecureStorage.h"

namespace {

// The engine, the facades and a signed-in local user record, for the whole run.
struct Environment {
  // Ends with a signed-in record in the store, which RecordJson and both benchmarks rely on.
  Environment() {
    // The random suffix keeps runs apart, since the destructor deletes the whole folder.
    folder = std::filesystem::temp_directory_path() / ("local-user-bench-" + plat::RandomText(8, "abcdefgh"));
    std::filesystem::create_directories(folder);
    plat::EngineSettings settings;
    settings.persistentDataPath = (folder / "data").string();
    engine = std::make_unique<plat::Engine>(settings);
    key = plat::RandomText(32, kiv::EncryptionUtil::PasswordChars);
    // Set before the repository starts and saves; the same string stays in `key` for the OpenSSL
    // benchmark.
    kiv::EncryptionUtil::SetEncryptKey(key);
    repository = std::make_shared<nerolu::LocalUserDataRepository>(
        store, std::make_shared<plat::native::SecureStorage>(folder / "secure" / "storage.bin"));
    facade = std::make_unique<nerolu::LocalUserDataUtil>(repository);
    auto init = repository->InitializeServiceAsync({});
    // Initialisation is driven to its end here, so the sign-in below never starts on a half-ready
    // repository.
    engine->RunUntilComplete(init);
    auto signIn = nerolu::LocalUserDataUtil::SaveSignInUpAsync("1234567890", std::string(64, 't'), {});
    engine->RunUntilComplete(signIn);
  }
  // The facade and repository are disposed while the engine still exists, and the folder goes
  // last, once the engine is gone.
  ~Environment() {
    facade->Dispose();
    repository->Dispose();
    engine.reset();
    // The error_code overload reports a failed removal instead of throwing, which would end the
    // process from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  std::unique_ptr<plat::Engine> engine;
  std::string key;
  // Must stay above `models`, whose initialiser takes it; both are ready before the constructor
  // body runs.
  std::shared_ptr<kiv::DataModelContainer> store = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel models{store};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  std::shared_ptr<nerolu::LocalUserDataRepository> repository;
  std::unique_ptr<nerolu::LocalUserDataUtil> facade;
};

// Built on the first call and shared by both benchmarks, which call it ahead of their timed loops
// so that setup isn't measured.
Environment& Env() {
  static Environment environment;
  return environment;
}

// Serialises the record held in memory, not the file, so the bytes are plain JSON.
std::vector<std::uint8_t> RecordJson() {
  const auto json = Env().store->Get<nerolu::LocalUserData>()->SerializeJson(false);
  return {json.begin(), json.end()};
}

void BM_LocalUserReadChangeWrite(benchmark::State& state) {
  auto& env = Env();
  const auto bytes = static_cast<std::int64_t>(RecordJson().size());
  bool value = false;
  for (auto _ : state) {
    // Flipping makes consecutive saves differ: three passes write true, false, true.
    value = !value;
    auto change = nerolu::LocalUserDataUtil::SaveIsStartGameAsync(value, {});
    // Blocks until the save is complete, so a pass covers one whole change and none overlap.
    env.engine->RunUntilComplete(change);
  }
  // Checks just the last value written, outside the timing.
  if (nerolu::LocalUserDataUtil::IsStartGame() != value) throw std::runtime_error("the change did not land");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
  state.counters["record_bytes"] = static_cast<double>(bytes);
}

// Handles both directions. The key must hold at least 32 bytes and the iv 16, as OpenSSL reads
// them through bare pointers.
std::vector<std::uint8_t> OpenSslAes(const std::vector<std::uint8_t>& input, const std::string& key,
                                     const std::string& iv, bool encrypt) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  // Padding adds 1 to 16 bytes, so one spare block is enough: 96 bytes become 112.
  std::vector<std::uint8_t> output(input.size() + 16);
  int produced = 0;
  int final = 0;
  // The chain stops at the first failure, and the context is freed on either outcome before the
  // throw.
  const bool ok =
      context != nullptr &&
      EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                        reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) == 1 &&
      EVP_CipherUpdate(context, output.data(), &produced, input.data(), static_cast<int>(input.size())) == 1 &&
      EVP_CipherFinal_ex(context, output.data() + produced, &final) == 1;
  EVP_CIPHER_CTX_free(context);
  if (!ok) throw std::runtime_error("OpenSSL AES failed");
  // For 100 plain bytes, enciphering gives 96 + 16 = 112; deciphering those gives 96 + 4 = 100.
  output.resize(static_cast<std::size_t>(produced + final));
  return output;
}

// Decipher the stored bytes, then encipher them again: the cipher half of one change.
void BM_OpenSslAesOfTheSameBytes(benchmark::State& state) {
  const auto& env = Env();
  const auto plain = RecordJson();
  const std::string iv = kiv::EncryptionUtil::CreateRandomPassword();
  // Prepared untimed, so each pass starts from the same ciphertext.
  const auto cipher = OpenSslAes(plain, env.key, iv, true);
  for (auto _ : state) {
    auto read = OpenSslAes(cipher, env.key, iv, false);
    benchmark::DoNotOptimize(OpenSslAes(read, env.key, iv, true));
  }
  // Counts the plain bytes once per pass although they are ciphered twice, matching the other
  // benchmark's rate.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(plain.size()));
}

}  // namespace

BENCHMARK(BM_LocalUserReadChangeWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSslAesOfTheSameBytes)->Unit(benchmark::kMicrosecond);
