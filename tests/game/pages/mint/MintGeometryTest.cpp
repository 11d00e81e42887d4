// The mint page's drawing figures against the Python reference: the DSR meter at its
// bounds, between them and beyond them (with and without a centre), the status word at
// its borders, the background's scale for several screens, the cost row's scale, the
// selection effect over its 0.4 s on a stepped clock, and the mint animation's asset
// arguments for every pair of parent rarities.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/pages/tackle/mint/TackleMintGeometry.h"
#include "tests/game/pages/mint/MintOracle.h"

namespace nerolu::test {
namespace {

using G = TackleMintGeometry;

TEST(MintGeometryTest, TheMeterFollowsTheReferenceAtItsBoundsBetweenAndBeyondThem) {
  struct Case {
    int dsr;
    float cx, cy;
  };
  const std::vector<Case> cases = {{0, 0, 0},   {5, 0, 0},   {34, 0, 0},  {35, 0, 0},     {50, 0, 0},    {64, 0, 0},
                                   {65, 0, 0},  {95, 0, 0},  {100, 0, 0}, {-20, 10, -4}, {73, 12.5f, 30}, {120, -3, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dsr);
    const auto ref = MintOracle({{"meter", {{"dsr", c.dsr}, {"centre", {c.cx, c.cy}}}}})["meter"];
    const auto meter = G::Meter(c.dsr, {c.cx, c.cy});
    EXPECT_EQ(meter.numberText, ref["number"].get<std::string>());
    EXPECT_NEAR(meter.position.x, ref["x"].get<double>(), 1e-3);
    EXPECT_NEAR(meter.position.y, ref["y"].get<double>(), 1e-3);
    EXPECT_NEAR(meter.rotationZ, ref["rotation"].get<double>(), 1e-3);
    EXPECT_EQ(meter.statusKey, ref["status"].get<std::string>());
    EXPECT_EQ(meter.colorStyle, ref["status"].get<std::string>() + "TxtColor");
  }
  // The named points: 0 on the left end turned up, 50 straight up, 100 on the right end.
  EXPECT_NEAR(G::Meter(0, {0, 0}).position.x, -62.0f, 1e-4);
  EXPECT_NEAR(G::Meter(0, {0, 0}).rotationZ, 90.0f, 1e-4);
  EXPECT_NEAR(G::Meter(50, {0, 0}).position.y, 62.0f, 1e-4);
  EXPECT_NEAR(G::Meter(100, {0, 0}).rotationZ, -90.0f, 1e-4);
}

TEST(MintGeometryTest, TheBackgroundScaleForScreensFollowsTheReference) {
  const std::vector<std::pair<int, int>> screens = {{1080, 1920}, {1440, 2560}, {1920, 1080}, {720, 1280},
                                                    {1080, 1921}, {1081, 1920}, {2000, 1920}, {1200, 1200}};
  nlohmann::json question = nlohmann::json::array();
  for (const auto& [w, h] : screens) question.push_back({w, h});
  const auto ref = MintOracle({{"background", question}})["background"];
  for (std::size_t i = 0; i < screens.size(); ++i) {
    SCOPED_TRACE(std::to_string(screens[i].first) + "x" + std::to_string(screens[i].second));
    const auto scale = G::SpineBgScale(screens[i].first, screens[i].second);
    if (ref[i].is_null()) {
      EXPECT_FALSE(scale.has_value());
      continue;
    }
    ASSERT_TRUE(scale.has_value());
    EXPECT_NEAR(scale->x, ref[i][0].get<double>(), 1e-6);
    EXPECT_NEAR(scale->y, ref[i][1].get<double>(), 1e-6);
    EXPECT_NEAR(scale->z, ref[i][2].get<double>(), 1e-6);
  }
}

TEST(MintGeometryTest, TheCostRowIsScaledIntoItsWidth) {
  const std::vector<float> widths = {0, 400, 800, 800.5f, 1000, 1600, 4000};
  const auto ref = MintOracle({{"costRow", widths}})["costRow"];
  for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(G::CostRowScaleX(widths[i]), ref[i].get<double>(), 1e-6) << widths[i];
}

TEST(MintGeometryTest, TheSelectionEffectRisesFromItsStartTowardsItsEndOverItsDuration) {
  // An 8 fps clock (exact in binary): the loop stops once 0.4 s have passed, after 4 frames.
  float value = G::tackleStartValue;
  float elapsed = 0;
  int frames = 0;
  float previous = value;
  do {
    value = G::SelectionHeightStep(value, 0.125f);
    elapsed += 0.125f;
    ++frames;
    EXPECT_GT(value, previous);
    EXPECT_LT(value, G::tackleEndValue);
    previous = value;
  } while (elapsed < G::tackleDuration);
  EXPECT_EQ(frames, 4);
  EXPECT_NEAR(value, 8.32447f, 1e-4);  // 2.5 + 7.5 * (1 - (1 - 0.3125)^4)
  // One frame of the whole duration reaches the end value.
  EXPECT_FLOAT_EQ(G::SelectionHeightStep(G::tackleStartValue, G::tackleDuration), G::tackleEndValue);
}

TEST(MintGeometryTest, TheMintAnimationsAssetArgumentsFollowTheReferenceForEveryPair) {
  const std::vector<std::string> rarities = {"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"};
  nlohmann::json question = nlohmann::json::array();
  for (const auto& l : rarities)
    for (const auto& r : rarities) question.push_back({true, l, r});
  const auto ref = MintOracle({{"spine", question}})["spine"];
  std::size_t i = 0;
  for (const auto& l : rarities)
    for (const auto& r : rarities) {
      SCOPED_TRACE(l + " " + r);
      const auto arguments = G::SpineArgumentsOf(l, r);
      EXPECT_EQ(arguments.left, ref[i]["left"].get<std::string>());
      EXPECT_EQ(arguments.right, ref[i]["right"].get<std::string>());
      EXPECT_EQ(arguments.word, ref[i]["word"].get<std::string>());
      ++i;
    }
  const auto epicCommon = G::SpineArgumentsOf("EPIC", "COMMON");
  EXPECT_EQ(epicCommon.left + epicCommon.word + "_" + epicCommon.right, "4Epic_1");
}

}  // namespace
}  // namespace nerolu::test
