#pragma once
// BenchRatios: the figures that a bench's ratio lines compare. Each benchmark's figure is
// the median over its repetitions, in wall and in CPU time (a shared machine's wall time
// includes other programs' turns): Google Benchmark's "median" aggregate when it was
// reported, else the median of the repetitions seen (one repetition: its own times). A
// ratio is one figure over another, never one repetition over another.
// Header-only and free of the benchmark library, so that the test programs check it.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kiv::bench {

/// One benchmark's time per iteration.
struct BenchTimes {
  double wall = 0;
  double cpu = 0;
};

class BenchRatios {
 public:
  /// One repetition's times of benchmark `name`.
  void AddRepetition(const std::string& name, BenchTimes times) { repetitions_[name].push_back(times); }
  /// The "median" aggregate of benchmark `name`, which then is its figure.
  void SetMedian(const std::string& name, BenchTimes times) { medians_[name] = times; }

  /// The benchmark's figure; none when nothing of it was seen.
  [[nodiscard]] std::optional<BenchTimes> Figure(const std::string& name) const {
    if (const auto it = medians_.find(name); it != medians_.end()) return it->second;
    const auto it = repetitions_.find(name);
    if (it == repetitions_.end() || it->second.empty()) return std::nullopt;
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const BenchTimes& t : it->second) {
      wall.push_back(t.wall);
      cpu.push_back(t.cpu);
    }
    return BenchTimes{Median(std::move(wall)), Median(std::move(cpu))};
  }

  /// `name`'s figure over `plain`'s, in wall and in CPU time; none when either is missing
  /// or a time of `plain` is not above zero.
  [[nodiscard]] std::optional<BenchTimes> Ratio(const std::string& name, const std::string& plain) const {
    const auto a = Figure(name);
    const auto b = Figure(plain);
    if (!a || !b || b->wall <= 0 || b->cpu <= 0) return std::nullopt;
    return BenchTimes{a->wall / b->wall, a->cpu / b->cpu};
  }

  /// The median: the middle value, or the mean of the two middle ones.
  [[nodiscard]] static double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }

 private:
  std::map<std::string, std::vector<BenchTimes>> repetitions_;
  std::map<std::string, BenchTimes> medians_;
};

}  // namespace kiv::bench
