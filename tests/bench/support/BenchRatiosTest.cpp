// The benchmarks' ratio figures: medians over the repetitions (the "median" aggregate when
// it was reported), never the last repetition's times.

#include <gtest/gtest.h>

#include <vector>

#include "bench/support/BenchRatios.h"

namespace kiv::bench {
namespace {

TEST(BenchRatiosTest, ARatioIsOneMedianOverTheOtherWhateverTheLastRepetitionWas) {
  struct Row {
    const char* what;
    std::vector<BenchTimes> name;
    std::vector<BenchTimes> plain;
    double wall;
    double cpu;
  };
  const std::vector<Row> rows{
      // The last repetition of the first is slow, that of the second fast: their ratio
      // (100 / 1 = 100) is not the medians' (11 / 5 = 2.2).
      {"an odd count", {{10, 8}, {11, 9}, {100, 90}}, {{5, 4}, {6, 4}, {1, 1}}, 11.0 / 5.0, 9.0 / 4.0},
      {"an even count", {{10, 10}, {20, 20}, {30, 30}, {1000, 1000}}, {{10, 10}, {10, 10}}, 25.0 / 10.0, 25.0 / 10.0},
      {"one repetition", {{6, 3}}, {{2, 1}}, 3.0, 3.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    BenchRatios ratios;
    for (const BenchTimes& t : row.name) ratios.AddRepetition("BM_Frame", t);
    for (const BenchTimes& t : row.plain) ratios.AddRepetition("BM_PlainFrame", t);
    const auto ratio = ratios.Ratio("BM_Frame", "BM_PlainFrame");
    ASSERT_TRUE(ratio.has_value());
    EXPECT_DOUBLE_EQ(ratio->wall, row.wall);
    EXPECT_DOUBLE_EQ(ratio->cpu, row.cpu);
  }
}

TEST(BenchRatiosTest, TheReportedMedianAggregateIsTheFigureAndMissingFiguresGiveNoRatio) {
  BenchRatios ratios;
  ratios.AddRepetition("BM_A", {1, 1});
  ratios.AddRepetition("BM_A", {100, 100});
  ratios.SetMedian("BM_A", {40, 20});
  ratios.AddRepetition("BM_B", {10, 10});
  const auto ratio = ratios.Ratio("BM_A", "BM_B");
  ASSERT_TRUE(ratio.has_value());
  EXPECT_DOUBLE_EQ(ratio->wall, 4.0);
  EXPECT_DOUBLE_EQ(ratio->cpu, 2.0);

  EXPECT_FALSE(ratios.Ratio("BM_A", "BM_Missing").has_value());
  EXPECT_FALSE(ratios.Ratio("BM_Missing", "BM_B").has_value());
  ratios.AddRepetition("BM_Zero", {0, 0});
  EXPECT_FALSE(ratios.Ratio("BM_A", "BM_Zero").has_value()) << "no ratio over a zero time";
}

}  // namespace
}  // namespace kiv::bench
