#pragma once
// RatioReporter: the console table as usual, then one line per pair of benchmarks: the
// first's figure over the second's, in wall and in CPU time, each the median over the
// repetitions (BenchRatios). The names are those the table prints
// ("BM_IngestPoll/manual_time").

#include <benchmark/benchmark.h>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchRatios.h"

namespace kiv::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  /// A ratio line: `name` over `plain`, printed as `label` (empty: "name / plain").
  struct Pair {
    std::string name;
    std::string plain;
    std::string label = {};
  };

  explicit RatioReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const BenchTimes times{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      if (run.run_type == Run::RT_Iteration) {
        ratios_.AddRepetition(run.run_name.str(), times);
      } else if (run.aggregate_name == "median") {
        ratios_.SetMedian(run.run_name.str(), times);
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Pair& pair : pairs_) {
      const auto ratio = ratios_.Ratio(pair.name, pair.plain);
      if (!ratio) continue;
      std::cout << (pair.label.empty() ? pair.name + " / " + pair.plain : pair.label) << " = " << ratio->wall
                << "x (wall), " << ratio->cpu << "x (CPU), medians of the repetitions\n";
    }
  }

 private:
  std::vector<Pair> pairs_;
  BenchRatios ratios_;
};

}  // namespace kiv::bench
