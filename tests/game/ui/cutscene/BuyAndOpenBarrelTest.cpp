// The buy-and-open barrel: the weighted draw of its teaser by rank at the edges of each
// table (against the oracle's 32-bit float walk), the seeded draw, and the sway loops on a
// playing director; the count-up's labels, rewritten only when their text changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ease/EaseCurve.h"
#include "framework/core/util/RandomUtil.h"
#include "game/ui/cutscene/buyandopen/BuyAndOpenCountUp.h"
#include "game/ui/cutscene/buyandopen/BarrelSwayLoop.h"
#include "game/ui/cutscene/buyandopen/BuyAndOpenBarrelDraw.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/text/NumberFormatter.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/text/Text.h"
#include "tests/game/ui/cutscene/FrameServerSupport.h"

namespace nerolu {
namespace {

using Rank = EBuyAndOpenShopItemResultRank;

TEST(BuyAndOpenBarrelDrawTest, DrawsAtEachTableEdgeAsTheWeightsSay) {
  const std::map<std::string, Rank> ranks{
      {"RARE", Rank::RARE}, {"EPIC", Rank::EPIC}, {"LEGENDARY", Rank::LEGENDARY}, {"GRAIL", Rank::GRAIL}};
  const auto rows = test::FrameOracleRows("barrel");
  ASSERT_GT(rows.size(), 60u) << "the oracle ran";
  for (const auto& row : rows) {
    const auto table = BuyAndOpenBarrelDraw::ChancesFor(ranks.at(row[0]));
    const float r = test::FloatFromOracleBits(row[1]);
    const auto index = static_cast<std::size_t>(std::stoi(row[2]));
    ASSERT_LT(index, table.size());
    EXPECT_EQ(BuyAndOpenBarrelDraw::PickBarrelEffect(table, r), table[index].Effect) << row[0] << " r=" << r;
  }
  // A draw of exactly 1 takes the last entry.
  EXPECT_EQ(BuyAndOpenBarrelDraw::PickBarrelEffect(BuyAndOpenBarrelDraw::RareBarrelEffectChances(), 1.0f),
            BarrelEffect::Sway(1, 0.5f));
  for (const Rank rank : {Rank::EPIC, Rank::LEGENDARY, Rank::GRAIL}) {
    EXPECT_EQ(BuyAndOpenBarrelDraw::PickBarrelEffect(BuyAndOpenBarrelDraw::ChancesFor(rank), 1.0f),
              BarrelEffect::VerticalStop());
  }
}

TEST(BuyAndOpenBarrelDrawTest, LowRanksAlwaysGetThePlainBarrelAndTheSeededDrawRepeats) {
  kiv::RandomUtil::SetSeed(7);
  for (int i = 0; i < 200; ++i) {
    for (const Rank rank : {Rank::COMMON, Rank::UNCOMMON, Rank::Unknown}) {
      ASSERT_EQ(BuyAndOpenBarrelDraw::ResolveBarrelEffect(rank), BarrelEffect::Normal());
    }
  }
  const auto draws = [](std::int32_t seed) {
    kiv::RandomUtil::SetSeed(seed);
    std::vector<std::size_t> picked;
    const auto table = BuyAndOpenBarrelDraw::GrailBarrelEffectChances();
    for (int i = 0; i < 20000; ++i) {
      const BarrelEffect effect = BuyAndOpenBarrelDraw::ResolveBarrelEffect(Rank::GRAIL);
      for (std::size_t k = 0; k < table.size(); ++k)
        if (table[k].Effect == effect) picked.push_back(k);
    }
    return picked;
  };
  const std::vector<std::size_t> first = draws(42);
  EXPECT_EQ(first, draws(42)) << "the same seed draws the same teasers";
  std::array<int, 6> counts{};
  for (const std::size_t k : first) ++counts[k];
  const auto table = BuyAndOpenBarrelDraw::GrailBarrelEffectChances();
  for (std::size_t k = 0; k < table.size(); ++k) {
    EXPECT_NEAR(counts[k] / 200.0, table[k].Weight, 1.5) << "entry " << k;
  }
}

// Runs the barrel timeline at 24 frames per second with the loops of `effect` and notes
// the frames in which the loop acted.
struct SwayRun {
  std::vector<double> restartTimes;  // director time just before each restart
  int pausedFrames = 0;
  int framesToEnd = 0;
};

SwayRun RunSway(const BarrelEffect& effect) {
  plat::EngineSettings settings;
  settings.stepDelta = 1.0f / 24.0f;
  plat::Engine engine(settings);
  auto object = plat::GameObject::Create("Barrel");
  auto director = object->AddComponent<plat::PlayableDirector>();
  auto timeline = std::make_shared<plat::TimelineAsset>();
  timeline->fixedDuration = 3.0;
  director->Play(timeline);
  BarrelSwayLoop loop;
  loop.Reset(effect);
  SwayRun run;
  while (director->time() < 2.9 && run.framesToEnd < 1000) {
    const double before = director->time();
    engine.StepFrame();
    const BarrelSwayLoop::Step step = loop.Update(*director, 1.0f / 24.0f);
    if (step == BarrelSwayLoop::Step::LoopRestarted) run.restartTimes.push_back(before);
    if (director->speed() == 0.0) ++run.pausedFrames;
    ++run.framesToEnd;
  }
  EXPECT_EQ(loop.RemainingLoops(), 0);
  return run;
}

TEST(BuyAndOpenBarrelSwayTest, ExtraLoopsPauseAtTheSectionEndAndStartOver) {
  const SwayRun plain = RunSway(BarrelEffect::Normal());
  EXPECT_TRUE(plain.restartTimes.empty());
  EXPECT_EQ(plain.pausedFrames, 0);

  const SwayRun twice = RunSway(BarrelEffect::Sway(2, 0.5f));
  ASSERT_EQ(twice.restartTimes.size(), 2u);
  for (const double held : twice.restartTimes) {
    EXPECT_GE(held, 35.0 / 24.0 - 1e-6) << "held at the end of the sway section";
    EXPECT_LT(held, 36.0 / 24.0);
  }
  // Half a second at 24 frames per second per loop (the sum of 1/24 steps may land a frame late).
  EXPECT_GE(twice.pausedFrames, 2 * 12);
  EXPECT_LE(twice.pausedFrames, 2 * 13);

  const SwayRun quick = RunSway(BarrelEffect::Sway(1, 0.0f));
  ASSERT_EQ(quick.restartTimes.size(), 1u);
  EXPECT_EQ(quick.pausedFrames, 1) << "a pause of 0 still holds one frame";
  EXPECT_EQ(quick.framesToEnd, plain.framesToEnd + 36) << "one more pass of the section and the held frame";
}

// Every step the labels show what formatting that step's value gives, whether or not the
// count-up formatted it again: small steps that leave the text as it was, values at the
// format's halves, more decimals than a float keeps, a negative target, formats with
// literals, and a step that jumps past the end.
TEST(BuyAndOpenCountUpTest, TheLabelsAlwaysShowTheFormattedValueOfTheStep) {
  struct CountUpCase {
    float target;
    const char* format;
    float usdTarget;
    const char* usdFormat;
    float deltaTime;
  };
  const CountUpCase cases[] = {
      {3.25f, "#,##0.00", 7.0f, "#,##0", 1.0f / 60.0f},
      {1234.5678f, "#,##0.0000", 0.125f, "0.00", 1.0f / 240.0f},
      {9999.9995f, "#,##0.000", 2.5f, "0", 1.0f / 1000.0f},
      {-2.5f, "0.0", 0.05f, "0.00##", 1.0f / 90.0f},
      {12.5f, "0.0 'pts'", 0.3f, "0.0%", 1.0f / 60.0f},
      {16777216.0f, "#,##0.00", 1e-6f, "0.0000000", 1.0f / 30.0f},
      {40.0f, "#,##0.00", 1.0f, "0.00", 0.75f},
  };
  plat::Engine engine;
  for (const CountUpCase& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " to " + std::to_string(c.target));
    const auto labels = plat::GameObject::CreateUI("Labels");
    const auto recycle = labels->AddComponent<plat::Text>();
    const auto usd = plat::GameObject::CreateUI("Usd", labels.get())->AddComponent<plat::Text>();
    BuyAndOpenCountUp countUp;
    countUp.Start(c.target, c.format, c.usdTarget, c.usdFormat);
    float elapsed = 0.0f;
    bool finished = false;
    for (int step = 0; step < 2000 && !finished; ++step) {
      finished = countUp.Step(c.deltaTime, recycle.get(), usd.get());
      elapsed += c.deltaTime;
      const float fraction = finished ? 1.0f : std::min(elapsed / BuyAndOpenCountUp::DurationSeconds, 1.0f);
      const auto valueAt = [&](float target) {
        return finished ? target : kiv::EaseCurve::Lerp(kiv::Ease::Linear, 0.0f, target, fraction);
      };
      ASSERT_EQ(recycle->text(), plat::FormatFloat(valueAt(c.target), c.format)) << "step " << step;
      ASSERT_EQ(usd->text(), "\xE2\x89\x88 " + plat::FormatFloat(valueAt(c.usdTarget), c.usdFormat) + " USD")
          << "step " << step;
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(recycle->text(), plat::FormatFloat(c.target, c.format)) << "ends on the target";

    // Started again, the count-up writes its first value even when it matches the last text shown.
    countUp.Start(c.target, c.format, c.usdTarget, c.usdFormat);
    recycle->set_text("stale");
    countUp.Step(0.0f, recycle.get(), usd.get());
    EXPECT_EQ(recycle->text(), plat::FormatFloat(0.0f, c.format));
  }
}

// The count-up skips a label's formatting when the digits it shows stay: across the
// magnitudes where a float's seven significant digits, not the format's decimals, decide
// what shows (and the powers of ten where that switches), every step still shows what the
// formatter gives for that step's value.
TEST(BuyAndOpenCountUpTest, TheShownDigitsFollowTheFormatterAcrossMagnitudes) {
  const char* const formats[] = {"#,##0", "#,##0.00", "#,##0.0000", "0.0000000", "0.000000000"};
  const float targets[] = {0.00987654f, 1.5f, 99999.99f, 1234567.9f, 10000000.0f, 3.0e9f, 4.2e15f, -7.77e7f};
  plat::Engine engine;
  const auto labels = plat::GameObject::CreateUI("Labels");
  const auto recycle = labels->AddComponent<plat::Text>();
  for (const char* format : formats) {
    for (const float target : targets) {
      SCOPED_TRACE(std::string(format) + " to " + std::to_string(target));
      BuyAndOpenCountUp countUp;
      countUp.Start(target, format, std::nullopt, "0");
      float elapsed = 0.0f;
      bool finished = false;
      for (int step = 0; step < 2000 && !finished; ++step) {
        const float deltaTime = 1.0f / 997.0f;
        finished = countUp.Step(deltaTime, recycle.get(), nullptr);
        elapsed += deltaTime;
        const float value = finished ? target
                                     : kiv::EaseCurve::Lerp(kiv::Ease::Linear, 0.0f, target,
                                                            std::min(elapsed / BuyAndOpenCountUp::DurationSeconds, 1.0f));
        ASSERT_EQ(recycle->text(), plat::FormatFloat(value, format)) << "step " << step;
      }
      EXPECT_TRUE(finished);
    }
  }
}

}  // namespace
}  // namespace nerolu
