// The tips service over the asset store: which copy of the table it reads (downloaded or
// shipped, JSON or the ".bytes" form under "MessagePackEnable"), that a table already in the
// data-model store is used without an asset read, and its facade without a bound service.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/api/DataApiExecutor.h"
#include "game/domain/tips/TipsInfo.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/MemoryContentServer.h"
#include "platform/engine/Engine.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

std::string AddressOf(const std::string& place, const std::string& document, bool isMessagePack) {
  return "Assets/Project/Runtime/Asset/" + place + "/MasterData/" + document + (isMessagePack ? ".bytes" : ".json");
}

class TipsServiceTest : public ::testing::Test {
 public:
  void Put(const std::string& address, const std::string& text) {
    const auto target = assets.path() / "root" / address;
    std::filesystem::create_directories(target.parent_path());
    std::FILE* f = std::fopen(target.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  static std::string Tip(const std::string& asset) {
    return R"({"DataList":[{"Id":1,"LocalizeStringId":"tips_1","AssetName":")" + asset + R"("}]})";
  }
  void SetMessagePack(bool on) {
    auto provider = std::make_shared<kiv::ConfigProvider>();
    provider->ParseFile(R"({"all":[{"name":)" + std::to_string(kiv::Kiv::H("MessagePackEnable")) + R"(,"value":")" +
                        (on ? "true" : "false") + R"("}]})");
    config = std::make_unique<kiv::KivConfig>(provider);
  }
  /// The first tip's picture after a forced read; "" for an empty table.
  std::string ReadTip(TipsInfoService& service) {
    auto read = service.GetTipsInfoAsync(true);
    if (!engine.RunUntil([&] { return read.IsCompleted(); })) throw std::runtime_error("the read did not complete");
    const auto& table = read.Result()->TipsInfoEntity().TipsMasterDataTable;
    return table && !table->DataList.empty() ? table->DataList[0].AssetName : "";
  }

  test_support::TemporaryFolder assets;
  plat::Engine engine;
  plat::AssetStore store{plat::AssetStoreSettings{assets.path() / "root", assets.path() / "cache",
                                                  std::make_shared<plat::MemoryContentServer>()}};
  std::shared_ptr<kiv::DataModelContainer> container = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel models{container};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  std::unique_ptr<kiv::KivConfig> config;
};

TEST_F(TipsServiceTest, TheDownloadedCopyIsReadWhenRemoteMasterDataExistsElseTheShippedOne) {
  SetMessagePack(false);
  Put(AddressOf("Local", "TipsMasterDataTable", false), Tip("shipped"));
  {
    TipsInfoService service;
    EXPECT_EQ(ReadTip(service), "shipped");
    // Once in the store, a forced read takes the stored table: no asset read.
    std::filesystem::remove(assets.path() / "root" / AddressOf("Local", "TipsMasterDataTable", false));
    const auto held = service.Domain()->TipsInfoEntity().TipsMasterDataTable;
    EXPECT_EQ(ReadTip(service), "shipped");
    EXPECT_EQ(service.Domain()->TipsInfoEntity().TipsMasterDataTable, held);
    EXPECT_TRUE(service.GetTipsInfoAsync(false).IsHit());
  }
  container->Clear<TipsMasterDataTable>();
  Put(AddressOf("Remote", "GameMasterData", false), "{}");  // remote master data exists
  Put(AddressOf("Remote", "TipsMasterDataTable", false), Tip("downloaded"));
  TipsInfoService service;
  EXPECT_EQ(ReadTip(service), "downloaded");
}

TEST_F(TipsServiceTest, WithMessagePackOnTheBytesFormIsRead) {
  // Only the ".bytes" address holds something, and it does not decipher: the read fails on
  // it, which the JSON form would not reach.
  SetMessagePack(true);
  Put(AddressOf("Local", "TipsMasterDataTable", false), Tip("json"));
  Put(AddressOf("Local", "TipsMasterDataTable", true), "not ciphered");
  TipsInfoService service;
  EXPECT_ANY_THROW(ReadTip(service));
  EXPECT_FALSE(service.IsCached());
  // Switched off, the same files give the JSON table.
  SetMessagePack(false);
  EXPECT_EQ(ReadTip(service), "json");
  EXPECT_TRUE(service.IsCached());
}

TEST_F(TipsServiceTest, TheFacadeClearsOnlyABoundService) {
  SetMessagePack(false);
  TipsInfoUtil::ClearCache();  // before any scope: nothing happens
  auto service = std::make_shared<TipsInfoService>();
  Put(AddressOf("Local", "TipsMasterDataTable", false), Tip("shipped"));
  (void)ReadTip(*service);
  {
    TipsInfoUtil facade(service);
    TipsInfoUtil::ClearCache();
    EXPECT_FALSE(service->IsCached());
    (void)ReadTip(*service);
  }
  TipsInfoUtil::ClearCache();  // disposed with its scope
  EXPECT_TRUE(service->IsCached());
}

}  // namespace
}  // namespace nerolu::test
