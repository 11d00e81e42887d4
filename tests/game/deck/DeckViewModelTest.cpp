// The deck's constants against a separately written FNV-1, the settings read from JSON,
// the offset presets, and the colour themes loaded as sprites from an asset root: the
// highest owned rarity chooses, handles released once, and a theme whose load fails
// part-way gives back what it had loaded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/presentation/asset/AddressableController.h"
#include "game/deck/FishingDeckConst.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/settings/LoadedFishingDeckBgColorInfo.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "platform/image/ImageCodec.h"
#include "tests/framework/presentation/PresentationTestSupport.h"

namespace nerolu {
namespace {

// FNV-1 64 over the UTF-16 code units of an ASCII text, low byte first.
constexpr std::int64_t DeckFnv1(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : text) {
    // The second byte is the high half of the UTF-16 unit, which is 0 for ASCII. It still matters,
    // because hashing it multiplies h once more.
    const unsigned char bytes[2] = {static_cast<unsigned char>(c), 0};
    for (unsigned char b : bytes) {
      // Multiplying before the xor is what makes this FNV-1; the other order is FNV-1a and gives
      // different ids. Overflow is intended, as unsigned arithmetic wraps modulo 2^64.
      h *= 1099511628211ull;
      h ^= b;
    }
  }
  // The bits are kept as they are, so a hash with its top bit set becomes a negative id.
  return static_cast<std::int64_t>(h);
}

// A constant that differs from the hash of its text stops the build here, before a test can run.
static_assert(FishingDeckConst::ToucheDeckCellEventID == DeckFnv1("ToucheDeckCellEvent"));
// The hashed text of this one ends in EventID, unlike those of the two other cell events, which
// end in Event.
static_assert(FishingDeckConst::LongToucheDeckCellEventID == DeckFnv1("LongToucheDeckCellEventID"));
static_assert(FishingDeckConst::AddDeckCellEventID == DeckFnv1("AddDeckCellEvent"));
static_assert(FishingDeckConst::EventParameterCellPosition == DeckFnv1("deckPosition"));
static_assert(FishingDeckConst::EventAtt == DeckFnv1("FishingDeckService"));

TEST(DeckConstTest, IdsAreTheHashesOfTheirNames) {
  // The same at run time, against values that were not folded by the compiler.
  volatile std::size_t n = 0;
  const std::string names[] = {"ToucheDeckCellEvent", "LongToucheDeckCellEventID", "AddDeckCellEvent", "deckPosition",
                               "OutGameDefault", "LandSpriteSelected", "TackleSpineDefault", "TackleSpineSelected",
                               "TackleSpriteDefault", "TackleBreakSprite"};
  // Paired with names by index, so an entry added to one array needs its partner at the same place
  // in the other; the loop takes its length from names.
  const std::int64_t ids[] = {FishingDeckConst::ToucheDeckCellEventID,
                              FishingDeckConst::LongToucheDeckCellEventID,
                              FishingDeckConst::AddDeckCellEventID,
                              FishingDeckConst::EventParameterCellPosition,
                              FishingDeckConst::CellMaterialKeyOutGameDefault,
                              FishingDeckConst::CellMaterialKeyLandSpriteSelected,
                              FishingDeckConst::CellMaterialKeyTackleSpineDefault,
                              FishingDeckConst::CellMaterialKeyTackleSpineSelected,
                              FishingDeckConst::CellMaterialKeyTackleSpriteDefault,
                              FishingDeckConst::CellMaterialKeyTackleBreakSprite};
  for (std::size_t i = n; i < std::size(names); ++i) EXPECT_EQ(ids[i], DeckFnv1(names[i])) << names[i];
  // Pins down that the tap event's text has no ID suffix, which its long-tap counterpart does
  // have.
  EXPECT_NE(FishingDeckConst::ToucheDeckCellEventID, DeckFnv1("ToucheDeckCellEventID"));
}

// The data holds the awkward cases on purpose: offsetPos written both as an array and as an object
// without z, two presets called Home, and an EPIC theme whose font sprite is a file that the theme
// fixture does not write.
constexpr const char* kDeckSettingsJson = R"({
  "landDistanceDefault": 1.25, "baseScale": 0.9, "verticalAspScale": 0.8, "longTapCheckTimeMilliSeconds": 500,
  "blinkingColor": [1, 0.5, 0.25, 1], "cellMoveTime": 0.5, "baseLandImageSize": 512,
  "deckScale": [{"scale": 1.5, "offsetPos": [0, 1, 0]}, {"scale": 1.2, "offsetPos": {"x": 0.5, "y": 2}}],
  "offsetPosList": [{"name": "Home", "offsetPos": [0, -3, -10]}, {"name": "InGame", "offsetPos": [0, 2, -10]},
                    {"name": "Home", "offsetPos": [9, 9, 9]}],
  "bgColorInfoList": [
    {"tackleRarity": "RARE", "homeBgSprite": "Deck/rare_home.png", "homeBgFontSprite": "Deck/rare_font.png",
     "inGameBgSprite": "Deck/rare_ingame.png", "bgBaseColor": [0.1, 0.2, 0.3, 1], "homeBgMaterialIntensity": 0.75,
     "homeBgSpriteAlphaValue": 128},
    {"tackleRarity": "DEFAULT", "homeBgSprite": "Deck/def_home.png", "homeBgFontSprite": "Deck/def_font.png",
     "inGameBgSprite": "Deck/def_ingame.png"},
    {"tackleRarity": "EPIC", "homeBgSprite": "Deck/epic_home.png", "homeBgFontSprite": "Deck/missing.png",
     "inGameBgSprite": "Deck/epic_ingame.png"}
  ]})";

TEST(DeckSettingsTest, ReadsTheAssetAndFindsPresetsByExactName) {
  const auto s = FishingDeckSettings::FromJson(kDeckSettingsJson);
  EXPECT_FLOAT_EQ(s->landDistanceDefault, 1.25f);
  EXPECT_EQ(s->longTapCheckTimeMilliSeconds, 500);
  EXPECT_FLOAT_EQ(s->blinkingColor.b, 0.25f);
  ASSERT_EQ(s->deckScale.size(), 2u);
  // The object form gives only x and y, and the missing z reads as 0.
  EXPECT_EQ(s->deckScale[1].offsetPos, glm::vec3(0.5f, 2, 0));
  EXPECT_EQ(s->GetOffsetPos("Home"), glm::vec3(0, -3, -10));  // the first of two
  EXPECT_EQ(s->GetOffsetPos("InGame"), glm::vec3(0, 2, -10));
  // Matching is case-sensitive, and a name that is not found gives the zero vector, so a caller
  // cannot tell it from a preset placed at the origin.
  EXPECT_EQ(s->GetOffsetPos("home"), glm::vec3(0));
  EXPECT_EQ(s->GetOffsetPos("abc"), glm::vec3(0));
  ASSERT_EQ(s->bgColorInfoList.size(), 3u);
  EXPECT_EQ(s->bgColorInfoList[1].tackleRarity, ETackleRarity::DEFAULT);
}

// The loaded sprites the addressable controller still holds.
std::size_t DeckHeldSprites() {
  std::size_t n = 0;
  // The cache can also hold handles that are invalid or did not succeed; those are skipped, so a
  // failed load does not count as a held sprite.
  for (const auto& h : kiv::AddressableController::HandleAssetCache())
    if (h.IsValid() && h.Status() == plat::AsyncOperationStatus::Succeeded) ++n;
  return n;
}

// Writes small real PNG files under the asset root, so that a theme goes through the actual load
// and decode path, and reads the settings that refer to them. The files must be in place before a
// test asks for a theme.
class DeckThemeTest : public kiv::testing::AssetRootFixture {
 protected:
  void SetUp() override {
    for (const char* name : {"rare_home", "rare_font", "rare_ingame", "def_home", "def_font", "def_ingame", "epic_home",
                             "epic_ingame"}) {
      // 2 x 2 pixels at 4 bytes each make 16 bytes; all at 255 they are opaque white.
      const std::vector<std::uint8_t> rgba(4 * 4, 255);
      const auto png = plat::EncodePng(2, 2, rgba);
      Put(std::string("Deck/") + name + ".png", std::string(png.begin(), png.end()));
    }
    settings = FishingDeckSettings::FromJson(kDeckSettingsJson);
  }
  template <class T>
  T Run(plat::Task<T> task) {
    // Runs the engine until the task is done, since Result may be read only after that.
    engine.RunUntilComplete(task);
    return task.Result();
  }
  std::shared_ptr<FishingDeckSettings> settings;
};

TEST_F(DeckThemeTest, ThemesLoadTheirSpritesAndReleaseThemOnce) {
  auto theme = Run(settings->GetBgColorInfoAsync(ETackleRarity::RARE, {}));
  ASSERT_TRUE(theme);
  // The cast reaches settingsData and the sprite assets, which belong to the loaded type. The
  // pointer does not own the theme and stays valid only as long as theme does.
  auto* loaded = dynamic_cast<LoadedFishingDeckBgColorInfo*>(theme.get());
  ASSERT_NE(loaded, nullptr);
  // The sprite's name is the file name without folder and extension: Deck/rare_home.png becomes
  // rare_home.
  EXPECT_EQ(theme->homeBgSprite, "rare_home");
  EXPECT_EQ(theme->homeBgFontSprite, "rare_font");
  EXPECT_EQ(theme->inGameBgSprite, "rare_ingame");
  EXPECT_FLOAT_EQ(theme->fishingDeckBgColorInfoData.bgBaseColor.g, 0.2f);
  EXPECT_FLOAT_EQ(loaded->settingsData.homeBgMaterialIntensity, 0.75f);
  EXPECT_EQ(loaded->settingsData.homeBgSpriteAlphaValue, 128);
  ASSERT_TRUE(loaded->homeBgSpriteAsset);
  // One each for the home background, its font and the in-game background.
  EXPECT_EQ(DeckHeldSprites(), 3u);
  theme->Release();
  // The second call must change nothing: releasing a handle twice would upset the count of a
  // sprite that someone else still holds.
  theme->Release();
  EXPECT_FALSE(loaded->homeBgSpriteAsset);
  EXPECT_EQ(DeckHeldSprites(), 0u);

  // The settings have no LEGENDARY entry; the result is null and not the DEFAULT theme, so
  // choosing a fallback is left to the caller.
  EXPECT_EQ(Run(settings->GetBgColorInfoAsync(ETackleRarity::LEGENDARY, {})), nullptr);
}

TEST_F(DeckThemeTest, AThemeFailingPartWayReleasesWhatItHadLoaded) {
  // The EPIC home and in-game sprites exist and only the font is missing, so the load can fail
  // after other sprites have already succeeded.
  auto task = settings->GetBgColorInfoAsync(ETackleRarity::EPIC, {});
  // Waiting and reading the result share one block, so the test accepts the exception from either
  // call.
  EXPECT_THROW(
      {
        engine.RunUntilComplete(task);
        (void)task.Result();
      },
      std::exception);
  EXPECT_EQ(DeckHeldSprites(), 0u);
}

}  // namespace
}  // namespace nerolu
