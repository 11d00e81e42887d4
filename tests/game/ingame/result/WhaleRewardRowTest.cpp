// The whale reward row on the project's own assets: the background of each whale kind
// comes from the common textures, and the hit number takes the main colour below the
// difficulty and the legend colour once it reaches it, from a style table of the two.
// Without its background the row's refresh ends before any text is written, so the row
// is checked on the asset folder the client ships.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/style/StyleSettings.h"
#include "game/ingame/result/UICommonWhaleRewardContent.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/RichText.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

// The two colours differ clearly, so a hit number styled with the wrong entry cannot pass the
// comparison by accident.
constexpr plat::Color kMain{0.1f, 0.1f, 0.1f, 1};
constexpr plat::Color kLegend{1, 0.8f, 0.2f, 1};

class WhaleRewardRowTest : public ::testing::Test {
 protected:
  // The order matters: the asset loader finishes starting before AssetUtil is built on it, and the
  // repository gets its colour table before it is initialised and wrapped by Style. The row is
  // created last, when all of these are ready.
  WhaleRewardRowTest() {
    host = plat::GameObject::Create("Loader");
    assetLoader = host->AddComponent<AssetLoader>();
    plat::Task<> started = assetLoader->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(started);
    assetUtil = std::make_unique<AssetUtil>(assetLoader);
    repository = host->AddComponent<StyleSettingsRepository>();
    repository->textColorStyleSettings.colorStyleSettingList = {{"TextMainColor", kMain}, {"TextLegendColor", kLegend}};
    plat::Task<> styled = repository->InitializeServiceAsync({});
    engine.RunUntilComplete(styled);
    style = std::make_unique<Style>(repository);

    // No prefab is loaded for the row. Its object tree is built by hand and each link is set
    // directly, so the test depends on the shipped textures but not on a row template.
    row = plat::GameObject::CreateUI("WhaleRow")->AddComponent<UICommonWhaleRewardContent>();
    auto bgObject = plat::GameObject::CreateUI("Bg", &row->gameObject());
    row->bg.Set(bgObject->AddComponent<plat::Image>());
    for (auto* link : {&row->whaleNameTxt, &row->tokenValueTxt, &row->hitNumTxt, &row->difficultyTxt}) {
      auto object = plat::GameObject::CreateUI("Text", &row->gameObject());
      auto label = object->AddComponent<plat::RichText>();
      auto text = object->AddComponent<UIText>();
      // A UIText writes through its RichText label, so that link is set before the text is handed
      // to the row.
      text->text.Set(label);
      link->Set(text);
    }
  }
  // Style and AssetUtil are let go by hand while the engine, the store and the loader still exist;
  // AssetUtil also needs its explicit Dispose first.
  ~WhaleRewardRowTest() override {
    style.reset();
    assetUtil->Dispose();
    assetUtil.reset();
  }

  // Members are destroyed in reverse order, so the folder is declared first and outlasts the
  // engine and the store, which both keep their data under it.
  test_support::TemporaryFolder folder;
  plat::Engine engine{test_support::PersistentDataIn(folder)};
  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
  // Assets are read from the project's own folder, while the cache goes to the temporary one, so a
  // run leaves the project untouched.
  plat::AssetStore store{plat::AssetStoreSettings{NEROLU_PROJECT_ASSETS, folder.path() / "cache", nullptr}};
  std::shared_ptr<plat::GameObject> host;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assetUtil;
  std::shared_ptr<StyleSettingsRepository> repository;
  std::unique_ptr<Style> style;
  std::shared_ptr<UICommonWhaleRewardContent> row;
};

TEST_F(WhaleRewardRowTest, EachWhaleHasItsBackgroundAndTheHitsTheirColour) {
  struct Row {
    const char* name;
    const char* whaleId;
    std::int32_t hits;
    std::int32_t difficulty;
    const char* background;
    plat::Color hitColour;
  };
  // Two hits of three stay in the main colour, and three of three already take the legend colour,
  // so the limit itself counts as reached. An id that is not known falls back to the gold
  // background instead of failing.
  const std::vector<Row> rows{
      {"a blue whale, two hits of three", "1416089823333989123", 2, 3, "common_bg_whalehistory_gold2", kMain},
      {"a sperm whale, three hits of three", "7760128887569784472", 3, 3, "common_bg_whalehistory_silver2", kLegend},
      {"a beluga, past its difficulty", "9972559094216680376", 5, 3, "common_bg_whalehistory_bronze2", kLegend},
      {"an unknown whale, no hits", "42", 0, 1, "common_bg_whalehistory_gold2", kMain},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto model = std::make_shared<UIWhaleRewardContentViewModel>();
    model->WhaleId = r.whaleId;
    model->WhaleName = r.name;
    model->TokenValue = plat::Decimal::Parse("1234.56789");
    model->HitNum = r.hits;
    model->Difficulty = r.difficulty;
    // One row serves all the cases, so each bind must overwrite what the last one left. The final
    // case goes back from the legend colour to the main one, which a row that merely switched the
    // legend on would miss.
    plat::Task<> bind = row->InitializeAsync(model, {});
    engine.RunUntilComplete(bind, 200);
    ASSERT_TRUE(bind.IsCompletedSuccessfully());
    EXPECT_EQ(row->bg.Get(*row)->spriteName(), r.background);
    EXPECT_EQ(row->whaleNameTxt.Get(*row)->GetText(), r.name);
    EXPECT_EQ(row->tokenValueTxt.Get(*row)->GetText(), "1,234.5679");
    EXPECT_EQ(row->hitNumTxt.Get(*row)->GetText(), std::to_string(r.hits));
    EXPECT_EQ(row->hitNumTxt.Get(*row)->GetColor(), r.hitColour);
    // The difficulty is written as odds, so 3 reads "1 / 3".
    EXPECT_EQ(row->difficultyTxt.Get(*row)->GetText(), "1 / " + std::to_string(r.difficulty));
  }
}

}  // namespace
}  // namespace nerolu
