// The asset loader and its facade over a fixture folder (tests/game/app/asset_fixture) that
// holds assets at the loader's addresses, listed in its local catalogue: every address with
// its fallbacks, the loading overlay's balance, refused ids and names, failed and cancelled
// loads, and the release of handles per page end.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/effect/EffectId.h"
#include "platform/assets/AssetStore.h"
#include "platform/async/TaskScope.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Sprite.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

using Controller = kiv::AddressableController;
using Token = plat::CancellationToken;

// The two constants below are built from this one. Variables at namespace scope are initialised in
// the order of their definition within a file, so it has to stay first.
const std::string kLocal = "Assets/Project/Runtime/Asset/Local";
const std::string kCommon = kLocal + "/Common/Texture/Common";
const std::string kInGame = kLocal + "/InGame/Texture";

/// The mint reference assets' settings type.
struct MintReference {
  std::string name;
};
// Found by the JSON library through argument-dependent lookup. A missing name gives an empty text
// instead of an exception.
void from_json(const nlohmann::json& j, MintReference& reference) { reference.name = j.value("name", ""); }

// Holds a loader over the fixture's assets and counts its overlay calls. Tests choose the current
// page by assigning the page member, and read what was loaded from the loader's recorded handles.
class AssetLoaderTest : public ::testing::Test {
 protected:
  AssetLoaderTest() {
    plat::SettingsRegistry::Register<MintReference>("MintReference");
    loader = host->AddComponent<AssetLoader>();
    // opens and closes count the calls, while open is the balance: above zero means the overlay is
    // up, and a close too many would leave it negative.
    loader->SetLoadingOverlay({[this] {
                                 ++opens;
                                 ++open;
                               },
                               [this] {
                                 ++closes;
                                 --open;
                               }});
    // Reads the member at the moment of the call, so assigning to page between two loads changes
    // the page the later one is recorded for.
    loader->SetCurrentPageSource([this] { return page; });
    auto start = loader->OnAllServiceInitializedAsync({});
    // Initialisation runs to its end before the log listener is added, so nothing logged during it
    // is counted among the warnings.
    engine.RunUntilComplete(start);
    logListener = plat::Application::AddLogMessageListener([this](const plat::LogMessage& m) {
      if (m.type == plat::LogType::Warning) warnings.push_back(m.condition);
    });
  }
  // The log listener captures this fixture and must go before the members do. The controller's
  // cache and the settings registry are static, so they are cleaned up here too; otherwise the
  // next test would start with this one's entries, and one test expects the controller's cache to
  // be empty.
  ~AssetLoaderTest() override {
    plat::Application::RemoveLogMessageListener(logListener);
    loader->Dispose();
    Controller::UnloadAll();
    Controller::Clear();
    plat::SettingsRegistry::Unregister("MintReference");
    dispatcher->Dispose();
  }

  template <class T>
  T Run(plat::Task<T> task) {
    // Drives the engine until the task ends. The exception of a failed load comes out here, which
    // the EXPECT_THROW checks depend on.
    return engine.RunUntilComplete(task);
  }
  /// The key the recorded handle at `index` was loaded by.
  [[nodiscard]] std::string RecordedKey(std::size_t index) const {
    const std::string name = loader->HandleAt(index).DebugName();  // Load "<key>"
    // Cuts the 6 characters in front of the key and the closing quote, 7 in all. With the key ab
    // the name has 9 characters, and the 2 from position 6 are kept.
    return name.substr(6, name.size() - 7);
  }
  static void EndPage(const std::string& name) { kiv::KivEvent::OnLifeTimePageEnd(name); }

  // Declared first so that it is built before, and destroyed after, the store, the host object and
  // the loader.
  plat::Engine engine;
  test_support::TemporaryFolder folder;
  // The assets come from the fixture folder, but the cache goes into the temporary folder, which
  // must therefore be declared before the store.
  plat::AssetStore store{plat::AssetStoreSettings{NEROLU_ASSET_FIXTURE, folder.path() / "cache", nullptr}};
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<plat::GameObject> host = plat::GameObject::Create("ProjectLifeTimeScope");
  std::shared_ptr<AssetLoader> loader;
  std::string page = "Home";
  int opens = 0, closes = 0, open = 0;
  int logListener = 0;
  std::vector<std::string> warnings;
};

using SpriteLoad = std::function<plat::Task<std::shared_ptr<plat::Sprite>>(AssetLoader&)>;
// The loader is passed in as an argument, so the rows need no captures. The address serves two
// checks: its last part against the sprite's name, and the whole against the recorded key.
struct SpriteRow {
  const char* what;
  SpriteLoad load;
  std::string address;
};

TEST_F(AssetLoaderTest, EveryImageLoadsFromItsAddressWithItsFallbacks) {
  // Zone numbers are padded to at least two digits: 3 gives 03, 12 stays 12 and 100 stays 100. For
  // enumerations the file name need not resemble the member, as with zavo M and midfish. Values
  // without a picture of their own load a default one instead of failing: zavo W and the value 9
  // give smallfish, whale 7 gives bluewhale.
  const SpriteRow rows[] = {
      {"tackle thumbnail", [](AssetLoader& l) { return l.LoadTackleThumbnailAsync(TackleId("123"), Token()); },
       kLocal + "/Common/Tackle/Texture/123.png"},
      {"tackle box thumbnail", [](AssetLoader& l) { return l.LoadTackleBoxThumbnailAsync(TackleBoxId("77"), Token()); },
       kLocal + "/Common/Texture/CommonNonAtlas/TackleBox77.png"},
      {"tips image", [](AssetLoader& l) { return l.LoadTipsImageAsync("tips_fishing-01", Token()); },
       kLocal + "/Common/Texture/CommonNonAtlas/Tips/tips_fishing-01.png"},
      {"zone 3, two digits", [](AssetLoader& l) { return l.LoadZoneIconAsync(3, Token()); },
       kCommon + "/common_icon_zone_03.png"},
      {"zone 12", [](AssetLoader& l) { return l.LoadZoneIconAsync(12, Token()); }, kCommon + "/common_icon_zone_12.png"},
      {"zone 100, three digits", [](AssetLoader& l) { return l.LoadZoneIconAsync(100, Token()); },
       kCommon + "/common_icon_zone_100.png"},
      {"zavo M", [](AssetLoader& l) { return l.LoadZavoIconAsync(EZavoType::M, Token()); },
       kCommon + "/common_icon_midfish_s.png"},
      {"zavo X", [](AssetLoader& l) { return l.LoadZavoIconAsync(EZavoType::X, Token()); },
       kCommon + "/common_icon_squid_s.png"},
      {"zavo W falls back to S", [](AssetLoader& l) { return l.LoadZavoIconAsync(EZavoType::W, Token()); },
       kCommon + "/common_icon_smallfish_s.png"},
      {"large zavo L", [](AssetLoader& l) { return l.LoadLargeZavoIconAsync(EZavoType::L, Token()); },
       kInGame + "/Ingame_icon_bigfish_l.png"},
      {"large zavo outside", [](AssetLoader& l) { return l.LoadLargeZavoIconAsync(static_cast<EZavoType>(9), Token()); },
       kInGame + "/Ingame_icon_smallfish_l.png"},
      {"sperm whale", [](AssetLoader& l) { return l.LoadWhaleImageAsync(WhaleType::SpermWhale, Token()); },
       kCommon + "/whale_spermwhale.png"},
      {"whale outside", [](AssetLoader& l) { return l.LoadWhaleImageAsync(static_cast<WhaleType>(7), Token()); },
       kCommon + "/whale_bluewhale.png"},
      {"beluga background", [](AssetLoader& l) { return l.LoadWhaleBgImageAsync(WhaleType::Beluga, Token()); },
       kCommon + "/common_bg_whalehistory_bronze2.png"},
      {"blue whale background", [](AssetLoader& l) { return l.LoadWhaleBgImageAsync(WhaleType::BlueWhale, Token()); },
       kCommon + "/common_bg_whalehistory_gold2.png"},
      {"token NT", [](AssetLoader& l) { return l.LoadTokenIconAsync(ETokenType::NT, Token()); },
       kCommon + "/common_icon_coin_native.png"},
      {"token USDC", [](AssetLoader& l) { return l.LoadTokenIconAsync(ETokenType::USDC, Token()); },
       kCommon + "/common_icon_coin_usdc.png"},
      {"token past USDC", [](AssetLoader& l) { return l.LoadTokenIconAsync(ETokenType::NUM, Token()); },
       kCommon + "/common_icon_coin_zavo.png"},
      {"tackle skill SHIELD",
       [](AssetLoader& l) { return l.LoadTackleSkillEffectIconAsync(ETackleSkillEffectType::SHIELD, Token()); },
       kCommon + "/common_icon_se_lessen.png"},
      {"tackle skill ITEM_USE",
       [](AssetLoader& l) { return l.LoadTackleSkillEffectIconAsync(ETackleSkillEffectType::ITEM_USE, Token()); },
       kCommon + "/common_icon_se_earn.png"},
      {"item skill REVIVAL",
       [](AssetLoader& l) { return l.LoadItemSkillEffectIconAsync(EItemSkillEffectType::REVIVAL, Token()); },
       kCommon + "/common_icon_se_revive.png"},
      {"tackle range SAME_LURE_TYPE, SHRIMP",
       [](AssetLoader& l) {
         // Here the lure type matters: it is appended to the range's file name.
         return l.LoadTackleSkillRangeIconAsync(ETackleSkillRangeType::SAME_LURE_TYPE, ELureType::SHRIMP, Token());
       },
       kCommon + "/common_icon_sr_sameluretype_shrimp.png"},
      {"tackle range SAME_LURE_TYPE, lure outside",
       [](AssetLoader& l) {
         // A lure without a suffix leaves the plain range name, so the load still finds a picture.
         return l.LoadTackleSkillRangeIconAsync(ETackleSkillRangeType::SAME_LURE_TYPE, ELureType::NUM, Token());
       },
       kCommon + "/common_icon_sr_sameluretype.png"},
      {"tackle range CROSS_NEIGHBOR",
       [](AssetLoader& l) {
         // For this range the lure type has no effect; BUG doesn't show up in the file name.
         return l.LoadTackleSkillRangeIconAsync(ETackleSkillRangeType::CROSS_NEIGHBOR, ELureType::BUG, Token());
       },
       kCommon + "/common_icon_sr_neighbor_cross.png"},
      {"tackle range 9 gives self",
       [](AssetLoader& l) {
         return l.LoadTackleSkillRangeIconAsync(static_cast<ETackleSkillRangeType>(9), ELureType::ZAVO, Token());
       },
       kCommon + "/common_icon_sr_self.png"},
      {"item range SAME_LURE_TYPE takes no lure",
       [](AssetLoader& l) { return l.LoadItemSkillRangeIconAsync(EItemSkillRangeType::SAME_LURE_TYPE, Token()); },
       kCommon + "/common_icon_sr_sameluretype.png"},
      {"item range SHRIMP_LURE_TYPE",
       [](AssetLoader& l) { return l.LoadItemSkillRangeIconAsync(EItemSkillRangeType::SHRIMP_LURE_TYPE, Token()); },
       kCommon + "/common_icon_sr_sameluretype_shrimp.png"},
      {"item range HORIZONTAL",
       [](AssetLoader& l) { return l.LoadItemSkillRangeIconAsync(EItemSkillRangeType::HORIZONTAL, Token()); },
       kCommon + "/common_icon_sr_line_w.png"},
      {"item range outside",
       [](AssetLoader& l) { return l.LoadItemSkillRangeIconAsync(EItemSkillRangeType::NUM, Token()); },
       kCommon + "/common_icon_sr_self.png"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // No page ends in this loop, so handles pile up from row to row. The count before the load is
    // also the index of the handle it adds.
    const std::size_t before = loader->HandleCount();
    const int opensBefore = opens;
    const auto sprite = Run(row.load(*loader));
    ASSERT_NE(sprite, nullptr);
    // The sprite is named after its file without the extension, for example common_icon_zone_03.
    EXPECT_EQ(sprite->name() + ".png", row.address.substr(row.address.rfind('/') + 1));
    ASSERT_EQ(loader->HandleCount(), before + 1);
    EXPECT_EQ(RecordedKey(before), row.address);
    EXPECT_EQ(opens, opensBefore + 1);
    EXPECT_EQ(open, 0) << "opened and closed once";
  }
  // A decoded picture: the fixture's single pixel.
  const auto sprite = Run(loader->LoadZoneIconAsync(3, Token()));
  ASSERT_EQ(sprite->width(), 1);
  // One pixel is four bytes, so with a width of 1 this also rules out a height above 1.
  EXPECT_EQ(sprite->image().pixels, (std::vector<std::uint8_t>{10, 200, 30, 255}));
}

// Covers the loads that give something other than a sprite: templates, cloned icons, mint assets
// of a registered settings type, and action settings. Ends with the effect addresses, which are
// computed without a load.
TEST_F(AssetLoaderTest, TemplatesIconsMintAssetsAndActionSettingsLoadFromTheirAddresses) {
  const auto spine = Run(loader->LoadTackleSpineObjectTemplateAsync(ETackleShapeType::Type1, Token()));
  ASSERT_NE(spine, nullptr);
  EXPECT_EQ(RecordedKey(0), kLocal + "/Common/Tackle/Spine/Type1/SpineObject.template");
  const auto land = Run(loader->LoadLandTemplateTemplateAsync(Token()));
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(land->name(), "Land");

  // XT1 has no icon of its own and shares the tackle's.
  const std::pair<ENonFungibleTokenType, const char*> icons[] = {
      {ENonFungibleTokenType::TACKLE, "TacklesNftIcon"},
      {ENonFungibleTokenType::TACKLE_BOX, "CapsulesNftIcon"},
      {ENonFungibleTokenType::ITEM, "SquidsNftIcon"},
      {ENonFungibleTokenType::XT1, "TacklesNftIcon"},
  };
  for (const auto& [type, name] : icons) {
    SCOPED_TRACE(name);
    const auto icon = Run(loader->LoadNonFungibleTokenIconAsync(type, Token()));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name(), std::string(name) + "(Clone)") << "a clone, not the template";
    // The clone is attached to nothing, so placing it in the scene is up to the caller.
    EXPECT_EQ(icon->transform().parent(), nullptr);
    // The recorded handle belongs to the template the icon was cloned from.
    EXPECT_EQ(RecordedKey(loader->HandleCount() - 1), kLocal + "/Common/NFTIcon/" + name + ".template");
  }

  // The file name joins the first number and the letter, then the rarity: 3, 4 and R give
  // colorMix_3R_4, with GS_ in front for a great success.
  for (const bool great : {true, false}) {
    const std::any asset = Run(loader->LoadTackleMintSpineAssetAsync(great, "3", "4", "R", Token()));
    // The cast on a pointer gives null for another type instead of throwing, and the type must
    // match exactly, shared pointer included.
    const auto* reference = std::any_cast<std::shared_ptr<MintReference>>(&asset);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ((*reference)->name, great ? "GS_colorMix_3R_4" : "colorMix_3R_4");
  }

  using Settings = std::shared_ptr<kiv::ActionStateSettings>;
  // The folder follows from the loader that is called and the file name is the enumerator's own
  // spelling. Num and TEST are ordinary members here and load like the others; there is no
  // fallback as there is for pictures.
  const std::pair<std::function<plat::Task<Settings>()>, const char*> actions[] = {
      {[&] { return loader->LoadInGameTackleSkillActionAsync(ETackleSkillEffectType::REVIVAL, Token()); }, "Skill/REVIVAL"},
      {[&] { return loader->LoadInGameTackleSkillActionAsync(ETackleSkillEffectType::TEST, Token()); }, "Skill/TEST"},
      {[&] { return loader->LoadInGameTackleActionAsync(InGameTackleActionKind::MissTap, Token()); }, "Tackle/MissTap"},
      {[&] { return loader->LoadInGameTackleActionAsync(InGameTackleActionKind::Num, Token()); }, "Tackle/Num"},
      {[&] { return loader->LoadInGameTackleMultiHitActionAsync(InGameTackleMultiHitActionKind::MultiHit, Token()); },
       "TackleMultiHit/MultiHit"},
      {[&] { return loader->LoadInGameLandActionAsync(InGameLandActionKind::ForceChange, Token()); }, "Land/ForceChange"},
      {[&] { return loader->LoadInGameCutSceneActionAsync(InGameCutSceneKind::ForceChange, Token()); },
       "CutScene/ForceChange"},
      {[&] { return loader->LoadInGameRandomActionAsync(InGameRandomActionKind::SeagullCross, Token()); },
       "Random/SeagullCross"},
  };
  for (const auto& [load, name] : actions) {
    SCOPED_TRACE(name);
    const int opensBefore = opens;
    const Settings settings = Run(load());
    ASSERT_NE(settings, nullptr);
    // The fixture's action assets carry their own path as the initial state's name, which shows
    // that the content came from the right file and not just that the key was right.
    EXPECT_EQ(settings->InitStateName, name);
    EXPECT_EQ(RecordedKey(loader->HandleCount() - 1), kLocal + "/Page/InGame/Action/" + name + ".asset");
    EXPECT_EQ(opens, opensBefore + 1) << "the action load's own overlay, once";
  }
  EXPECT_EQ(open, 0);

  // The enumerator's spelling goes into the address unchanged, with its capitals and underscores.
  EXPECT_EQ(AssetLoader::ConvertEffectIdToAddressId(EffectId::HitStart),
            kLocal + "/Common/Effect/Particle/Template/HitStart.template");
  EXPECT_EQ(AssetLoader::ConvertEffectIdToAddressId(EffectId::ef_ReelBoost_skill),
            kLocal + "/Common/Effect/Particle/Template/ef_ReelBoost_skill.template");
}

// Where the address is made from a member's name there is no default to fall back to, so a value
// without a name throws std::out_of_range. This is the opposite of the picture loaders, which
// substitute a default.
TEST_F(AssetLoaderTest, ValuesThatNameNoMemberFailTheLoad) {
  const std::size_t before = loader->HandleCount();
  // An action loader fails before any overlay opens.
  EXPECT_THROW(Run(loader->LoadInGameTackleActionAsync(static_cast<InGameTackleActionKind>(40), Token())),
               std::out_of_range);
  EXPECT_EQ(opens, 0);
  // The skeleton template fails after opening and closing it.
  EXPECT_THROW(Run(loader->LoadTackleSpineObjectTemplateAsync(static_cast<ETackleShapeType>(2), Token())),
               std::out_of_range);
  EXPECT_THROW((void)AssetLoader::ConvertEffectIdToAddressId(static_cast<EffectId>(20)), std::out_of_range);
  EXPECT_THROW(Run(loader->LoadTackleSpineDataAsync(EReelType::NUM, ETackleRarity::RARE, "1", Token())),
               std::out_of_range);
  // One opening comes from the skeleton template and one from the skeleton data. The action loader
  // fails earlier, and the effect address is computed without an overlay.
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(open, 0);
  // The failures happen while the address is being made, before there is a handle to record.
  EXPECT_EQ(loader->HandleCount(), before);
}

// The name has three parts: a prefix for the reel type, a three-digit number for the rarity and a
// suffix for the atlas type.
TEST_F(AssetLoaderTest, SpineDirectoryNames) {
  struct Row {
    EReelType reel;
    ETackleRarity rarity;
    const char* atlas;
    const char* name;
  };
  // MANUAL, AUTOMATIC and HYBRID give SP, BT and AI. Rarities from COMMON to LEGENDARY count from
  // 001 to 005, and DEFAULT is 007. Atlas types 1 to 4 give aA, aB, bA and bB; other texts give no
  // suffix. The atlas type is compared as text, so 01 is not the same as 1.
  const Row rows[] = {
      {EReelType::MANUAL, ETackleRarity::COMMON, "2", "SP001aB"},
      {EReelType::AUTOMATIC, ETackleRarity::LEGENDARY, "", "BT005"},
      {EReelType::HYBRID, ETackleRarity::DEFAULT, "4", "AI007bB"},
      {EReelType::MANUAL, ETackleRarity::RARE, "5", "SP003"},
      {EReelType::AUTOMATIC, ETackleRarity::UNCOMMON, "3", "BT002bA"},
      {EReelType::HYBRID, ETackleRarity::EPIC, "1", "AI004aA"},
      {EReelType::MANUAL, ETackleRarity::RARE, "01", "SP003"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(AssetLoader::GetSpineDirectoryName(row.reel, row.rarity, row.atlas), row.name);
  }
  // Leaving out the atlas type equals passing an empty one.
  EXPECT_EQ(AssetLoader::GetSpineDirectoryName(EReelType::AUTOMATIC, ETackleRarity::LEGENDARY), "BT005");
  // Written as try and catch because the message matters too: it has to name the argument that was
  // refused.
  try {
    (void)AssetLoader::GetSpineDirectoryName(EReelType::NUM, ETackleRarity::COMMON);
    FAIL() << "reel type NUM is refused";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("reelType"), std::string::npos);
  }
}

TEST_F(AssetLoaderTest, SkeletonDataLoadsItsThreeFilesInOrderBehindOneOverlay) {
  const auto data = Run(loader->LoadTackleSpineDataAsync(EReelType::MANUAL, ETackleRarity::RARE, "1", Token()));
  // RARE with atlas type 1 gives SP003aA. The directory without the suffix, SP003, comes first,
  // then the full name as folder and again as the start of the file names.
  const std::string folder = kLocal + "/Common/Tackle/Spine/MANUAL/SP003/SP003aA/";
  ASSERT_EQ(loader->HandleCount(), 3u);
  EXPECT_EQ(RecordedKey(0), folder + "SP003aA.json");
  EXPECT_EQ(RecordedKey(1), folder + "SP003aA.atlas.txt");
  EXPECT_EQ(RecordedKey(2), folder + "SP003aA_Material.mat");
  EXPECT_EQ(data->SkeletonJson->text(), R"({"skeleton":"SP003aA"})");
  // Only the last extension is removed, so .atlas stays in the asset's name.
  EXPECT_EQ(data->AtlasText->name(), "SP003aA.atlas");
  ASSERT_NE(data->Material, nullptr);
  EXPECT_EQ(data->Material->shader, "Spine/Skeleton");
  // The three files share one opening of the overlay.
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(open, 0);

  // Another atlas type names the files after the folder.
  const auto plain = Run(loader->LoadTackleSpineDataAsync(EReelType::MANUAL, ETackleRarity::RARE, "7", Token()));
  // Type 7 has no suffix, so directory, folder and file are all called SP003. Index 3 is the first
  // handle of this second load.
  EXPECT_EQ(RecordedKey(3), kLocal + "/Common/Tackle/Spine/MANUAL/SP003/SP003/SP003.json");
  EXPECT_NE(plain->Material, nullptr);

  // A missing file leaves its field empty; the rest still loads and every handle is kept.
  const auto partial =
      Run(loader->LoadTackleSpineDataAsync(EReelType::AUTOMATIC, ETackleRarity::LEGENDARY, "4", Token()));
  EXPECT_NE(partial->SkeletonJson, nullptr);
  EXPECT_NE(partial->AtlasText, nullptr);
  EXPECT_EQ(partial->Material, nullptr);
  // Three loads of three files each; the handle of the missing material is counted as well.
  EXPECT_EQ(loader->HandleCount(), 9u);
  EXPECT_EQ(opens, 3);
  EXPECT_EQ(open, 0);
}

// A missing file is not an error for the caller: the result is null and the overlay is closed
// again. The failed handle still stays in the loader's list until its page ends.
TEST_F(AssetLoaderTest, AMissingAssetYieldsNoAssetAndItsHandleIsReleasedAtThePageEnd) {
  // The failed handle would rethrow the store's error if its result were read.
  const auto missing = Run(loader->LoadTackleThumbnailAsync(TackleId("999"), Token()));
  EXPECT_EQ(missing, nullptr);
  ASSERT_EQ(loader->HandleCount(), 1u);
  // This copy outlives the loader's own entry. That it becomes invalid below shows the operation
  // itself was released, not merely dropped from the list.
  const auto handle = loader->HandleAt(0);
  EXPECT_EQ(handle.Status(), plat::AsyncOperationStatus::Failed);
  EXPECT_EQ(open, 0);
  EndPage("Home");
  EXPECT_FALSE(handle.IsValid());
  EXPECT_EQ(loader->HandleCount(), 0u);
}

TEST_F(AssetLoaderTest, IdsAndNamesOutsideTheirFormLoadNothingAndWarn) {
  // The lambdas are coroutines, and their captures live in the lambda object, not in the
  // coroutine's frame. The table keeps these objects alive until the tasks have ended.
  const std::pair<const char*, std::function<plat::Task<bool>()>> rows[] = {
      {"negative tackle id",
       [&]() -> plat::Task<bool> { co_return (co_await loader->LoadTackleThumbnailAsync(TackleId("-1"), Token())) == nullptr; }},
      {"tackle id leaving its folder",
       [&]() -> plat::Task<bool> {
         // From the thumbnail folder this path leads to whale_beluga among the common pictures.
         // The null result has to come from the check of the id, which is why the warning and the
         // missing handle are checked too.
         co_return (co_await loader->LoadTackleThumbnailAsync(TackleId("../../Texture/Common/whale_beluga"), Token())) ==
             nullptr;
       }},
      {"tackle box id with a letter",
       [&]() -> plat::Task<bool> {
         co_return (co_await loader->LoadTackleBoxThumbnailAsync(TackleBoxId("77a"), Token())) == nullptr;
       }},
      {"tips name with a slash",
       [&]() -> plat::Task<bool> {
         // Three steps up from the Tips folder lead to Common, and from there to the same picture
         // as above.
         co_return (co_await loader->LoadTipsImageAsync("../../../Texture/Common/whale_beluga", Token())) == nullptr;
       }},
      {"empty tips name",
       [&]() -> plat::Task<bool> { co_return (co_await loader->LoadTipsImageAsync("", Token())) == nullptr; }},
      {"mint rarity with a dot",
       [&]() -> plat::Task<bool> {
         // This loader returns a std::any, so no asset means an empty one instead of a null
         // pointer.
         co_return !(co_await loader->LoadTackleMintSpineAssetAsync(true, "3", "4.x", "R", Token())).has_value();
       }},
  };
  for (const auto& [what, load] : rows) {
    SCOPED_TRACE(what);
    // Each refusal has to warn exactly once, so warnings of the row before must not be counted.
    warnings.clear();
    auto task = plat::InvokeAsync(load);
    EXPECT_TRUE(engine.RunUntilComplete(task));
    // A refused id leaves no handle at all, unlike a missing asset, whose failed handle is
    // recorded.
    EXPECT_EQ(loader->HandleCount(), 0u) << "nothing was loaded";
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(open, 0);
  }
  // The controller keeps its own record of loads, and its being empty shows that the refused ones
  // did not get that far.
  EXPECT_TRUE(Controller::HandleAssetCache().empty());
}

// Records two handles for Home, one for Shop and one without a page, then ends the pages from the
// top down and watches which handles become invalid.
TEST_F(AssetLoaderTest, APageEndReleasesTheHandlesOfThatPageOnly) {
  const auto address = kLocal + "/Common/Tackle/Texture/123.png";
  (void)Run(loader->LoadTackleThumbnailAsync(TackleId("123"), Token()));
  (void)Run(loader->LoadTackleThumbnailAsync(TackleId("123"), Token()));  // the same address twice: two handles
  page = "Shop";  // an overlay page above Home
  (void)Run(loader->LoadZoneIconAsync(3, Token()));
  page = "";
  (void)Run(loader->LoadZoneIconAsync(12, Token()));
  ASSERT_EQ(loader->HandleCount(), 4u);
  const auto home = loader->HandleAt(0);
  const auto shop = loader->HandleAt(2);
  const auto none = loader->HandleAt(3);
  // Both loads of the address share one operation with a reference each, and the copy held here
  // adds none. The asset is let go when both have been released.
  EXPECT_EQ(home.Operation()->ReferenceCount(), 2);

  // Lifetimes other than a page's release nothing.
  kiv::KivEvent::OnLifeTimeInGameEnd();
  kiv::KivEvent::OnLifeTimeOutGameEnd();
  kiv::KivEvent::OnLifeTimeSceneEnd();
  EXPECT_EQ(loader->HandleCount(), 4u);

  EndPage("Shop");
  EXPECT_FALSE(shop.IsValid());
  EXPECT_FALSE(none.IsValid()) << "a load with no current page goes at the next page end";
  EXPECT_TRUE(home.IsValid()) << "the page below stays open with its assets";
  // The two Home handles are left.
  ASSERT_EQ(loader->HandleCount(), 2u);
  EXPECT_EQ(loader->HandlePageAt(0), "Home");

  EndPage("Home");
  // Needs both Home handles to be released, since one release would leave the shared operation
  // with a reference.
  EXPECT_FALSE(home.IsValid());
  EXPECT_EQ(loader->HandleCount(), 0u);
  EndPage("Home");  // a second end releases nothing
  EXPECT_EQ(loader->HandleCount(), 0u);
  (void)address;
}

// Four loads overlap: two succeed, one is cancelled and one fails at once. The overlay's balance
// has to come back to zero whichever way a load ends.
TEST_F(AssetLoaderTest, TheOverlayStaysUpUntilTheLastOfConcurrentLoadsAndEveryWayOutClosesIt) {
  plat::CancellationTokenSource cancel;
  auto a = loader->LoadZavoIconAsync(EZavoType::S, Token());
  auto b = loader->LoadTokenIconAsync(ETokenType::GT, cancel.Token());
  auto c = loader->LoadWhaleImageAsync(WhaleType::Beluga, Token());
  // The value 3 names no shape, so this load opens and closes the overlay within the call itself.
  // It counts in opens but no longer in open.
  auto d = loader->LoadTackleSpineObjectTemplateAsync(static_cast<ETackleShapeType>(3), Token());  // fails at once
  EXPECT_TRUE(d.IsFaulted());
  EXPECT_EQ(open, 3) << "three loads in flight keep it up; the failed one closed its share";
  cancel.Cancel();
  // Cancelling alone doesn't close the share; the cancelled load ends during the next frame.
  EXPECT_EQ(open, 3);
  engine.StepFrame();
  EXPECT_EQ(open, 0) << "each way out closed its share once";
  EXPECT_THROW(engine.RunUntilComplete(b), plat::OperationCanceledException);
  EXPECT_NE(engine.RunUntilComplete(a), nullptr);
  EXPECT_NE(engine.RunUntilComplete(c), nullptr);
  EXPECT_EQ(opens, 4);
  EXPECT_EQ(closes, 4);
  // The two handles are those of the loads that succeeded.
  ASSERT_EQ(loader->HandleCount(), 2u) << "the cancelled load records nothing";
  // Three loads reached the controller, the cancelled one included. The failed one stopped before
  // that, at its address.
  EXPECT_EQ(Controller::HandleAssetCache().size(), 3u) << "the controller keeps its own record of it";

  // A page end while a load is in flight releases what was recorded so far.
  auto late = loader->LoadZoneIconAsync(100, Token());
  EndPage("Home");
  EXPECT_EQ(loader->HandleCount(), 0u);
  EXPECT_NE(engine.RunUntilComplete(late), nullptr);
  // The handle is recorded when the load completes, not when it starts, so the page end above
  // could not release it.
  EXPECT_EQ(loader->HandleCount(), 1u) << "recorded for the next page end";
}

TEST_F(AssetLoaderTest, TheFacadeAddsDefaultIdsAndPassesTheRestOn) {
  // Without a bound facade the exception comes from the call itself and not from the returned
  // task, so no Run is needed.
  EXPECT_THROW((void)AssetUtil::LoadZoneIconAsync(3, Token()), std::logic_error);
  {
    // Constructing the facade binds the loader for the static functions, which is why the lambdas
    // below capture nothing.
    AssetUtil facade(loader);
    // An id holding an empty text and an id holding no value are both replaced by 00001 before the
    // loader sees them.
    const std::pair<std::function<plat::Task<std::shared_ptr<plat::Sprite>>()>, std::string> rows[] = {
        {[] { return AssetUtil::LoadTackleThumbnailAsync(TackleId(std::string()), Token()); },
         kLocal + "/Common/Tackle/Texture/00001.png"},
        {[] { return AssetUtil::LoadTackleThumbnailAsync(TackleId(std::nullopt), Token()); },
         kLocal + "/Common/Tackle/Texture/00001.png"},
        {[] { return AssetUtil::LoadTackleBoxThumbnailAsync(TackleBoxId(std::string()), Token()); },
         kLocal + "/Common/Texture/CommonNonAtlas/TackleBox00001.png"},
        {[] { return AssetUtil::LoadZavoIconAsync(EZavoType::L, Token()); }, kCommon + "/common_icon_bigfish_s.png"},
    };
    for (const auto& [load, address] : rows) {
      SCOPED_TRACE(address);
      EXPECT_NE(Run(load()), nullptr);
      EXPECT_EQ(RecordedKey(loader->HandleCount() - 1), address);
    }
    // "-1" is not an empty id: the facade leaves it to the loader, which refuses it.
    EXPECT_EQ(Run(AssetUtil::LoadTackleThumbnailAsync(TackleId("-1"), Token())), nullptr);
    // The four handles come from the rows above; the refused id added none.
    EXPECT_EQ(loader->HandleCount(), 4u);
    EXPECT_EQ(AssetUtil::GetSpineDirectoryName(EReelType::HYBRID, ETackleRarity::DEFAULT, "4"), "AI007bB");
    facade.Dispose();
  }
  // Disposing of the facade has removed the binding, so calls throw again as they did before it
  // existed.
  EXPECT_THROW((void)AssetUtil::LoadTipsImageAsync("tips_fishing-01", Token()), std::logic_error);
}

}  // namespace
}  // namespace nerolu
