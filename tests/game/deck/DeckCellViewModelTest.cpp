// The cell view model: filling from server deck items, the display-mode rules, the swap of
// every field but the position and the snapshot round trip.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/data/model/DataModelContainer.h"
#include "game/app/util/ProjectUtil.h"
#include "game/deck/cell/FishingDeckCellViewModel.h"
#include "game/domain/ProjectSettings.h"
#include "game/protocol/DeckRecords.h"

namespace nerolu {
namespace {

using Mode = FishingDeckCellDisplayMode;

// Gives the tests a congestion limit of 80. No test body names util; as a member it is built
// before each body and lives until after it, so the limit is set up whenever a cell is filled.
class DeckCellViewModelTest : public ::testing::Test {
 protected:
  static std::shared_ptr<ProjectSettings> CongestionAt(float limit) {
    auto s = std::make_shared<ProjectSettings>();
    s->landCongestionUsageRate = limit;
    return s;
  }
  ProjectUtil util{std::make_shared<kiv::DataModelContainer>(), CongestionAt(80),
                   std::make_shared<ProjectLocalizeSettings>()};
};

// Builds a server deck item from JSON text at position 5. An empty tackleJson leaves the "tackle"
// key out altogether, and withItem = false does the same for "item", so the reader meets absent
// keys and not null ones.
std::shared_ptr<DeckItem> CellItem(const std::string& tackleJson, int usageRate = 10, bool withItem = true) {
  std::string json = R"({"position": 5, "land": {"id": "701", "capacity": 12, "usageRate": )" +
                     std::to_string(usageRate) +
                     R"(, "imageUrl1024": "http://l/1024.png", "imageUrl512": "http://l/512.png",
      "maskImageUrl": "http://l/mask.png", "imagePoolCenterX": 0.25, "imagePoolCenterY": 0.75})";
  if (!tackleJson.empty()) json += R"(, "tackle": )" + tackleJson;
  if (withItem) json += R"(, "item": {"id": "9", "itemMaster": {"imageUrl": "http://i/9.png"}})";
  // The closing brace is added only here, because the optional parts are appended to an object
  // still open.
  return DeckItem::ReadJsonText(json + "}");
}

const char* kIntactTackle =
    R"({"id": "3001", "imageUrl": "http://t/3001.png", "brokenImageUrl": "http://t/3001b.png", "durabilityHearts": 2.5, "broken": false})";
const char* kBrokenTackle =
    R"({"id": "3002", "imageUrl": "http://t/3002.png", "brokenImageUrl": "http://t/3002b.png", "durabilityHearts": 0, "broken": true})";

// Runs one cell through each kind of tackle: none, intact and broken. The land and item values are
// the same in each row, so they must come through whatever the tackle is.
TEST_F(DeckCellViewModelTest, DeckItemsFillTheCellByTheirTackle) {
  struct Row {
    const char* tackle;
    Mode mode;
    std::string tackleId;
    // Optional, because a value and no value compare as different: without a tackle the image
    // still holds a string, while the broken image holds nothing.
    std::optional<std::string> image, broken;
    float hearts;
    bool isBreak;
  };
  const Row rows[] = {
      {"", Mode::NoTackle, "-1", std::string(), std::nullopt, 0, false},
      {kIntactTackle, Mode::Thumbnail, "3001", "http://t/3001.png", "http://t/3001b.png", 2.5f, false},
      {kBrokenTackle, Mode::ThumbnailBreak, "3002", "http://t/3002.png", "http://t/3002b.png", 0, true},
  };
  for (const auto& row : rows) {
    FishingDeckCellViewModel vm;
    // These two fields are set first because a deck item does not supply them; the end of the loop
    // checks that filling the cell left them alone.
    vm.AtlasType = "keep";
    vm.IsAppearWhale = true;
    // Read before SetDeckItem, so the filling can't be what raised the flag.
    EXPECT_TRUE(vm.WasChangedFlag());
    // The item is a temporary that ends with this statement, so the checks below read what the
    // view model itself has kept.
    vm.SetDeckItem(*CellItem(row.tackle), ELandImageSize::W1024);
    EXPECT_EQ(vm.DisplayMode, row.mode);
    EXPECT_EQ(vm.TackleId.Value, row.tackleId);
    EXPECT_EQ(vm.TackleImageUrl, row.image);
    EXPECT_EQ(vm.BreakTackleImageUrl, row.broken);
    EXPECT_FLOAT_EQ(vm.DurabilityHearts, row.hearts);
    EXPECT_EQ(vm.IsBreak, row.isBreak);
    EXPECT_EQ(vm.DeckPosition.Value, 5);
    EXPECT_EQ(vm.LandId.Value, "701");
    EXPECT_EQ(vm.LandImageUrl, "http://l/1024.png");
    EXPECT_EQ(vm.LandMaskImageUrl, "http://l/mask.png");
    EXPECT_FLOAT_EQ(vm.LandImagePoolCenterX, 0.25f);
    EXPECT_FLOAT_EQ(vm.LandImagePoolCenterY, 0.75f);
    EXPECT_EQ(vm.ItemImageUrl, "http://i/9.png");
    EXPECT_EQ(vm.Capacity, 12);
    EXPECT_EQ(vm.AtlasType, "keep");  // untouched
    EXPECT_TRUE(vm.IsAppearWhale);
  }
  FishingDeckCellViewModel small;
  // The same item with the other size: the size argument alone decides which of the two land URLs
  // is taken.
  small.SetDeckItem(*CellItem(kIntactTackle, 10, false), ELandImageSize::W512);
  EXPECT_EQ(small.LandImageUrl, "http://l/512.png");
  EXPECT_EQ(small.ItemImageUrl, std::nullopt);
}

// The limit itself still counts as normal: with 80 set, 79 and 80 give Normal and 81 is the first
// rate to give CapacityOver.
TEST_F(DeckCellViewModelTest, OnlyAUsageRateAboveTheLimitIsCapacityOver) {
  for (auto [rate, mode] : {std::pair{79, FishingDeckCellLandDisplayMode::Normal},
                            std::pair{80, FishingDeckCellLandDisplayMode::Normal},
                            std::pair{81, FishingDeckCellLandDisplayMode::CapacityOver}}) {
    FishingDeckCellViewModel vm;
    vm.SetDeckItem(*CellItem(kIntactTackle, rate), ELandImageSize::W1024);
    EXPECT_FLOAT_EQ(vm.UsageRate, static_cast<float>(rate));
    EXPECT_EQ(vm.LandDisplayMode, mode) << rate;
  }
}

// Every field takes a distinct value in each of the two cells, so a field left out of
// the swap or the snapshot shows.
void FillDistinct(FishingDeckCellViewModel& vm, int k) {
  // Meant for k = 1 and k = 2 only; any other k would share its modes and flags with 2 and no
  // longer be distinct.
  const std::string s = std::to_string(k);
  vm.DisplayMode = k == 1 ? Mode::InGameActive : Mode::InGameBreak;
  vm.LandDisplayMode = k == 1 ? FishingDeckCellLandDisplayMode::Normal : FishingDeckCellLandDisplayMode::CapacityOver;
  vm.TackleId = TackleId(OptionalText("10" + s));
  vm.LandId = LandId(OptionalText("20" + s));
  vm.LandAssetId = LandAssetId(OptionalText("asset" + s));
  vm.DeckPosition = DeckPosition(k);
  vm.LandImageUrl = "land" + s;
  vm.LandMaskImageUrl = "mask" + s;
  vm.LandImagePoolCenterX = 0.1f * k;
  vm.LandImagePoolCenterY = 0.2f * k;
  vm.IsSelectBlinkDisable = k == 1;
  vm.TackleImageUrl = "tackle" + s;
  vm.BreakTackleImageUrl = "broken" + s;
  vm.ReelType = k == 1 ? EReelType::AUTOMATIC : EReelType::HYBRID;
  vm.Rarity = k == 1 ? ETackleRarity::RARE : ETackleRarity::LEGENDARY;
  vm.AtlasType = "a-b-" + s;
  vm.AtlasImageUrl = "atlas" + s;
  vm.ItemImageUrl = "item" + s;
  vm.Capacity = 30 + k;
  // Against the limit of 80, 10 is Normal and 90 is CapacityOver, so a mode worked out again from
  // the rate comes to the same value as a copied one.
  vm.UsageRate = k == 1 ? 10.0f : 90.0f;  // consistent with the land display mode above
  vm.DurabilityHearts = 1.5f * k;
  // The same for both cells; the swap test sets up a broken cell by hand.
  vm.IsBreak = false;
  vm.IsAppearWhale = k == 2;
}

// Fills a reference cell with the content of k, gives it the expected position and compares the
// two field by field through their snapshots. A new view model field needs a line here and one in
// FillDistinct to be covered.
void ExpectContentOf(const FishingDeckCellViewModel& vm, int k, int position) {
  FishingDeckCellViewModel ref;
  FillDistinct(ref, k);
  ref.DeckPosition = DeckPosition(position);
  const auto a = vm.CreateDisplaySnapshot();
  const auto b = ref.CreateDisplaySnapshot();
  EXPECT_EQ(a.deckPosition, b.deckPosition);
  EXPECT_EQ(a.displayMode, b.displayMode);
  EXPECT_EQ(a.landDisplayMode, b.landDisplayMode);
  EXPECT_EQ(a.tackleId, b.tackleId);
  EXPECT_EQ(a.landId, b.landId);
  EXPECT_EQ(a.landAssetId.Value, b.landAssetId.Value);
  EXPECT_EQ(a.landImageUrl, b.landImageUrl);
  EXPECT_EQ(a.landMaskImageUrl, b.landMaskImageUrl);
  EXPECT_FLOAT_EQ(a.landImagePoolCenterX, b.landImagePoolCenterX);
  EXPECT_FLOAT_EQ(a.landImagePoolCenterY, b.landImagePoolCenterY);
  EXPECT_EQ(a.isSelectBlinkDisable, b.isSelectBlinkDisable);
  EXPECT_EQ(a.tackleImageUrl, b.tackleImageUrl);
  EXPECT_EQ(a.breakTackleImageUrl, b.breakTackleImageUrl);
  EXPECT_EQ(a.reelType, b.reelType);
  EXPECT_EQ(a.rarity, b.rarity);
  EXPECT_EQ(a.atlasType, b.atlasType);
  EXPECT_EQ(a.atlasImageUrl, b.atlasImageUrl);
  EXPECT_EQ(a.itemImageUrl, b.itemImageUrl);
  EXPECT_EQ(a.capacity, b.capacity);
  EXPECT_FLOAT_EQ(a.usageRate, b.usageRate);
  EXPECT_FLOAT_EQ(a.durabilityHearts, b.durabilityHearts);
  EXPECT_EQ(a.isBreak, b.isBreak);
  EXPECT_EQ(a.isAppearWhale, b.isAppearWhale);
}

TEST_F(DeckCellViewModelTest, SwapExchangesEverythingButThePosition) {
  FishingDeckCellViewModel one, two;
  FillDistinct(one, 1);
  FillDistinct(two, 2);
  one.SwapDisplayContentWith(&two);
  // Cell one now has the content of 2 but still stands at position 1. The in-game modes change
  // places as they are, so one shows InGameBreak.
  ExpectContentOf(one, 2, 1);
  ExpectContentOf(two, 1, 2);
  one.SwapDisplayContentWith(nullptr);  // nothing
  ExpectContentOf(one, 2, 1);

  // The received content decides the mode: no tackle shows NoTackle, broken ThumbnailBreak.
  FishingDeckCellViewModel empty, broken;
  empty.SetDeckItem(*CellItem(""), ELandImageSize::W1024);
  broken.SetDeckItem(*CellItem(kIntactTackle), ELandImageSize::W1024);
  // Broken by hand after an intact fill, with the mode left at Thumbnail. The flag and the mode
  // disagree on purpose: a swap that just copied the mode would give Thumbnail, not
  // ThumbnailBreak.
  broken.IsBreak = true;
  broken.DisplayMode = Mode::Thumbnail;
  FishingDeckCellViewModel a, b;
  FillDistinct(a, 1);
  FillDistinct(b, 2);
  a.SwapDisplayContentWith(&empty);
  // Cell a was InGameActive before, so the mode really has changed with the content it received.
  EXPECT_EQ(a.DisplayMode, Mode::NoTackle);
  b.SwapDisplayContentWith(&broken);
  EXPECT_EQ(b.DisplayMode, Mode::ThumbnailBreak);
}

// The snapshot records the position of its source, but applying it must not move the target:
// content 1 arrives in a cell that stays at position 2.
TEST_F(DeckCellViewModelTest, SnapshotsCarryEveryFieldAndRestoreKeepsThePosition) {
  FishingDeckCellViewModel source, target;
  FillDistinct(source, 1);
  FillDistinct(target, 2);
  const auto snap = source.CreateDisplaySnapshot();
  // Shows that the position is in the snapshot, so the target keeps its own because the restore
  // skips it, not because it is absent.
  EXPECT_EQ(snap.deckPosition.Value, 1);
  target.ApplyDisplaySnapshot(snap);
  ExpectContentOf(target, 1, 2);
}

}  // namespace
}  // namespace nerolu
