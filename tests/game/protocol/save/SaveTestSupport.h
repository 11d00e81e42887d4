#pragma once
// The fixture of the save-data tests: an engine whose persistent data path is a scratch
// folder, the application key, the data model store and the data-API executor bound to
// their facades; save files decrypted by the `openssl` command line.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/Digest.h"
#include "platform/engine/Engine.h"
#include "tests/platform/crypto/CryptoTestSupport.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {

inline constexpr const char* kSaveKey = "GameSaveTestKey0123456789abcdefZ";

/// The JSON of a save file, deciphered by `openssl enc -d` from the file's own bytes (a
/// length-prefixed IV and base64 cipher text) under `saveKey`; `scratch` holds the
/// command's files.
inline nlohmann::json DecryptSaveFileWithOpenssl(const std::string& saveName, const char* saveKey,
                                               const test_support::TemporaryFolder& scratch) {
  const auto bytes = plat::test::ReadFile(kiv::SaveFileSaveLoader::MakePath(saveName));
  const auto field = [&](std::size_t& at) {
    EXPECT_LE(at + 4, bytes.size());
    const std::uint32_t n = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                            (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    at += 4;
    EXPECT_LE(at + n, bytes.size());
    std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    return text;
  };
  std::size_t at = 0;
  const std::string iv = field(at);
  const std::string cipher = field(at);
  EXPECT_EQ(at, bytes.size()) << "nothing follows the cipher text";
  const auto in = scratch.File("cipher.b64");
  const auto out = scratch.File("plain.json");
  plat::test::WriteFile(in, plat::AsBytes(cipher));
  const auto result = plat::test::RunCommand(
      "openssl enc -d -aes-256-cbc -a -A -K " + plat::ToHexLower(plat::AsBytes(saveKey)) + " -iv " +
      plat::ToHexLower(plat::AsBytes(iv)) + " -in " + plat::test::Quote(in) + " -out " + plat::test::Quote(out));
  EXPECT_EQ(result.status, 0) << result.output;
  return nlohmann::json::parse(plat::ToText(plat::test::ReadFile(out)));
}

class SaveDataFixture : public ::testing::Test {
 public:
  SaveDataFixture() : engine(test_support::PersistentDataIn(folder)) {}
  void TearDown() override {
    kiv::SaveFileSaveLoader::OnChangeVersionFunc = nullptr;
    dataApi.Dispose();
    models.Dispose();
  }

  /// Runs `api` through KivDataApi to its end; its failure passes to the test.
  template <class Api>
  void Run(const std::shared_ptr<Api>& api, plat::CancellationToken token = {}) {
    auto run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
    engine.RunUntilComplete(run);
  }

  [[nodiscard]] bool Exists(const std::string& saveName) const {
    return std::filesystem::exists(kiv::SaveFileSaveLoader::MakePath(saveName));
  }

  /// The JSON of a save file, deciphered by `openssl enc -d` from the file's own bytes.
  nlohmann::json DecryptWithOpenssl(const std::string& saveName) {
    return DecryptSaveFileWithOpenssl(saveName, kSaveKey, scratch);
  }

  test_support::TemporaryFolder folder;
  test_support::TemporaryFolder scratch;
  plat::Engine engine;
  test_support::ScopedEncryptKey key{kSaveKey};
  std::shared_ptr<kiv::DataModelContainer> store = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel models{store};
  std::shared_ptr<kiv::DataApiExecutor> executor = std::make_shared<kiv::DataApiExecutor>();
  kiv::KivDataApi dataApi{executor};
};

}  // namespace nerolu::test
