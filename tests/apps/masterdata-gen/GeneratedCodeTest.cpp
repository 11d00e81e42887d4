// The C++ that masterdata-gen wrote from the fixture sheets at build time: it compiles,
// its table answers key and index lookups, and its read-asset API and executer read the
// JSON written from the same sheets through the asset store.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CLimits.h"
#include "Common/DataModelJsonAddressConst.h"
#include "Common/ReadAssetApiExecuter.h"
#include "Config.h"
#include "DataApi/ConfigReadAssetApi.h"
#include "DataApi/ItemReadAssetApi.h"
#include "ERarity.h"
#include "Master/Item.h"
#include "Nickname.h"
#include "UserId.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/MemoryContentServer.h"
#include "platform/engine/Engine.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Reads the generator's output folder through a real asset store, with its cache in a temporary
// folder and an in-memory content server. Members are destroyed in reverse order, so the folder,
// declared first, outlives the engine and store that use its path.
class GeneratedCodeTest : public ::testing::Test {
 protected:
  // Runs while engine and store still exist. The assets are unloaded first, two frames are
  // stepped, and only then is the controller's shared state cleared and reset, so nothing of one
  // test reaches the next.
  void TearDown() override {
    kiv::AddressableController::UnloadAll();
    engine.StepFrames(2);
    kiv::AddressableController::Clear();
    kiv::AddressableController::Reset();
    facade.Dispose();
  }

  test_support::TemporaryFolder folder;
  plat::Engine engine;
  std::shared_ptr<plat::MemoryContentServer> server = std::make_shared<plat::MemoryContentServer>();
  plat::AssetStore store{plat::AssetStoreSettings{MASTERDATA_GEN_OUTPUT, folder.path() / "cache", server}};
  std::shared_ptr<kiv::DataModelContainer> models = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel facade{models};
};

TEST_F(GeneratedCodeTest, DeclarationsCompileToTheirValues) {
  // These three are checked by the compiler: a wrong generated value breaks the build instead of
  // failing a test, and the constants must stay usable in constant expressions.
  static_assert(static_cast<int>(Nerolu::ERarity::Epic) == 2);
  static_assert(Nerolu::CLimits::MaxRods == 3);
  static_assert(Nerolu::CLimits::Key == kiv::Kiv::H("abc"));
  EXPECT_EQ(Nerolu::CLimits::Title, "Nerolu");
  Nerolu::ERarity rarity{};
  EXPECT_TRUE(Nerolu::TryParse("Rare", rarity));
  EXPECT_EQ(rarity, Nerolu::ERarity::Rare);
  EXPECT_FALSE(Nerolu::TryParse("Nope", rarity));

  Nerolu::UserId id;
  EXPECT_FALSE(id.IsValid());
  id = Nerolu::UserId(42);
  EXPECT_TRUE(id.IsValid());
  EXPECT_EQ(id, Nerolu::UserId(42));
  // SetInvalid returns an id that held 42 to the state of a default-built one.
  id.SetInvalid();
  EXPECT_FALSE(id.IsValid());
  EXPECT_FALSE(Nerolu::Nickname().IsValid());
  EXPECT_TRUE(Nerolu::Nickname("ren").IsValid());
  EXPECT_EQ(std::string(::DataModelJsonAddressConst::Item), "Asset/Local/MasterData/Items.json");
}

TEST_F(GeneratedCodeTest, ReadAssetApiReadsTheTableWhichAnswersLookups) {
  auto api = std::make_shared<Nerolu::ItemReadAssetApi>();
  EXPECT_EQ(api->LoadAddress(), "Asset/Local/MasterData/Items.json");
  // The constructor flag picks the remote address. This temporary is only asked for its address
  // and never executed.
  EXPECT_EQ(Nerolu::ItemReadAssetApi(true).Address, "Asset/Remote/MasterData/Items.json");
  // The API hands back no table here; the test finds it in the model container under its type once
  // the task has completed.
  auto run = api->ExecuteAsync({});
  engine.RunUntilComplete(run);
  const auto table = kiv::KivDataModel::Get<Nerolu::Item>();
  ASSERT_EQ(table->All().size(), 3u);

  const auto second = table->Get(2);
  ASSERT_NE(second, nullptr);
  // Quotes and a CR LF pair inside a cell must survive both the JSON escaping and the reading
  // back.
  EXPECT_EQ(second->Name, "Say \"hi\"\r\nthere");
  EXPECT_EQ(second->Key, kiv::Kiv::H("def"));
  EXPECT_EQ(second->RarityValue(), Nerolu::ERarity::Common);
  EXPECT_EQ(table->Get(3)->RarityValue(), Nerolu::ERarity{}) << "a text naming no value gives 0";
  // A key without a row gives a null pointer, not an exception.
  EXPECT_EQ(table->Get(4), nullptr);

  // The index matches on both columns together: "Rare" with "Rod, long" finds row 1, while "Rare"
  // with "Net" gives an empty result. The comma in the name belongs to the value.
  const auto rare = table->GetByRarityAndName("Rare", "Rod, long");
  ASSERT_EQ(rare.size(), 1u);
  EXPECT_EQ(rare[0]->Id, 1);
  EXPECT_TRUE(table->GetByRarityAndName("Rare", "Net").empty());
}

TEST_F(GeneratedCodeTest, ExecuterLoadsOnlyTheCommonDocuments) {
  auto run = ::ReadAssetApiExecuter::LoadRemoteAsync(false, {});
  engine.RunUntilComplete(run);
  EXPECT_EQ(kiv::KivDataModel::Get<Nerolu::Item>()->All().size(), 3u);
  EXPECT_FALSE(kiv::KivDataModel::Contains<Nerolu::Config>()) << "its read-asset row set IsAddCommon false";

  // Run on its own, the Config API does load its document, so its absence above comes from the
  // executer's choice and not from a missing file.
  auto config = std::make_shared<Nerolu::ConfigReadAssetApi>();
  auto read = config->ExecuteAsync({});
  engine.RunUntilComplete(read);
  const auto model = kiv::KivDataModel::Get<Nerolu::Config>();
  EXPECT_FLOAT_EQ(model->Speed, 1.5f);
  EXPECT_EQ(model->Kind, "Epic");
}

}  // namespace
