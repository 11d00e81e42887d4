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

#include "framework/core/util/RandomUtil.h"
#include "game/ui/cutscene/buyandopen/BuyAndOpenCountUp.h"
#include "game/ui/cutscene/buyandopen/BarrelSwayLoop.h"
#include "game/ui/cutscene/buyandopen/BuyAndOpenBarrelDraw.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/numeric/Decimal.h"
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
// format's halves, more places than a float keeps, a negative target, formats with
// literals, and a step that jumps past the end.
TEST(BuyAndOpenCountUpTest, TheLabelsAlwaysShowTheFormattedValueOfTheStep) {
  struct CountUpCase {
    const char* target;
    const char* format;
    const char* usdTarget;
    const char* usdFormat;
    float deltaTime;
  };
  const CountUpCase cases[] = {
      {"3.25", "#,##0.00", "7", "#,##0", 1.0f / 60.0f},
      {"1234.5678", "#,##0.0000", "0.125", "0.00", 1.0f / 240.0f},
      {"9999.9995", "#,##0.000", "2.5", "0", 1.0f / 1000.0f},
      {"-2.5", "0.0", "0.05", "0.00##", 1.0f / 90.0f},
      {"12.5", "0.0 'pts'", "0.3", "0.0%", 1.0f / 60.0f},
      {"16777216", "#,##0.00", "0.000001", "0.0000000", 1.0f / 30.0f},
      {"40", "#,##0.00", "1", "0.00", 0.75f},
  };
  plat::Engine engine;
  for (const CountUpCase& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " to " + c.target);
    const plat::Decimal target = plat::Decimal::Parse(c.target);
    const plat::Decimal usdTarget = plat::Decimal::Parse(c.usdTarget);
    const auto labels = plat::GameObject::CreateUI("Labels");
    const auto recycle = labels->AddComponent<plat::Text>();
    const auto usd = plat::GameObject::CreateUI("Usd", labels.get())->AddComponent<plat::Text>();
    BuyAndOpenCountUp countUp;
    countUp.Start(target, c.format, usdTarget, c.usdFormat);
    float elapsed = 0.0f;
    bool finished = false;
    for (int step = 0; step < 2000 && !finished; ++step) {
      finished = countUp.Step(c.deltaTime, recycle.get(), usd.get());
      elapsed += c.deltaTime;
      const float fraction = finished ? 1.0f : std::min(elapsed / BuyAndOpenCountUp::DurationSeconds, 1.0f);
      ASSERT_EQ(recycle->text(), plat::FormatDecimal(BuyAndOpenCountUp::ValueAt(target, fraction), c.format))
          << "step " << step;
      ASSERT_EQ(usd->text(),
                "\xE2\x89\x88 " + plat::FormatDecimal(BuyAndOpenCountUp::ValueAt(usdTarget, fraction), c.usdFormat) +
                    " USD")
          << "step " << step;
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(recycle->text(), plat::FormatDecimal(target, c.format)) << "ends on the target";

    // Started again, the count-up writes its first value even when it matches the last text shown.
    countUp.Start(target, c.format, usdTarget, c.usdFormat);
    recycle->set_text("stale");
    countUp.Step(0.0f, recycle.get(), usd.get());
    EXPECT_EQ(recycle->text(), plat::FormatDecimal(plat::Decimal::Zero, c.format));
  }
}

// The count-up ends on the server's exact amount in its places, however many digits it has
// (above 2^24, eighteen places, the decimal's widest); the steps before run upwards to it.
TEST(BuyAndOpenCountUpTest, TheLastTextIsTheExactTargetWhateverItsSize) {
  struct EndCase {
    const char* target;
    const char* format;
    const char* text;
  };
  const EndCase cases[] = {
      {"16777217", "#,##0", "16,777,217"},
      {"123456789.123", "#,##0.000", "123,456,789.123"},
      {"0.000000000000000001", "#,##0.000000000000000000", "0.000000000000000001"},
      {"12345678901.123456789012345678", "#,##0.000000000000000000", "12,345,678,901.123456789012345678"},
      {"79228162514264337593543950335", "#,##0", "79,228,162,514,264,337,593,543,950,335"},
  };
  plat::Engine engine;
  const auto labels = plat::GameObject::CreateUI("Labels");
  const auto recycle = labels->AddComponent<plat::Text>();
  const auto usd = plat::GameObject::CreateUI("Usd", labels.get())->AddComponent<plat::Text>();
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.target);
    const plat::Decimal target = plat::Decimal::Parse(c.target);
    BuyAndOpenCountUp countUp;
    countUp.Start(target, c.format, target, c.format);
    plat::Decimal last = plat::Decimal::Zero;
    bool finished = false;
    for (int step = 0; step < 100 && !finished; ++step) {
      finished = countUp.Step(1.0f / 60.0f, recycle.get(), usd.get());
      const plat::Decimal shown = plat::Decimal::Parse(recycle->text());
      EXPECT_GE(shown, last) << "step " << step;
      EXPECT_LE(shown, target) << "step " << step;
      last = shown;
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(recycle->text(), c.text);
    EXPECT_EQ(usd->text(), std::string("\xE2\x89\x88 ") + c.text + " USD");
  }
}

}  // namespace
}  // namespace nerolu
