// Decimal add, multiply, divide and ToString next to int64 (fixed point with
// four decimals) and double doing the same work on the same amounts.
//
// Like is compared with like: every add keeps its running sum alive the same way (one
// DoNotOptimize per element, so no side is folded or vectorised away), and the int64
// products and quotients stay within 64 bits (amounts up to 1e8 times factors up to
// 100, both with four decimals), so each is one machine multiply or divide and never a
// 128-bit library call.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/numeric/Decimal.h"

namespace {

using plat::Decimal;

constexpr std::size_t kCount = 1024;
constexpr std::int64_t kFixedOne = 10'000;  // int64 amounts carry four decimals

/// The same values in three types: token-like amounts (up to 1e8 with four decimals)
/// or factors (up to 100 with four decimals), so an amount times a factor fits int64.
struct Amounts {
  std::vector<Decimal> decimals;
  std::vector<std::int64_t> fixed;
  std::vector<double> doubles;

  Amounts(std::uint32_t seed, std::int64_t maxRaw) {
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<std::int64_t> dist(1, maxRaw);
    for (std::size_t i = 0; i < kCount; ++i) {
      const std::int64_t raw = dist(rng);
      decimals.push_back(Decimal(static_cast<std::int32_t>(raw & 0xFFFF'FFFF), static_cast<std::int32_t>(raw >> 32), 0,
                                 false, 4));
      fixed.push_back(raw);
      doubles.push_back(static_cast<double>(raw) / kFixedOne);
    }
  }
};

const Amounts& Left() {
  static const Amounts a(1, 1'000'000'000'000);
  return a;
}
const Amounts& Right() {
  static const Amounts a(2, 1'000'000);
  return a;
}

void BM_Add_Decimal(benchmark::State& state) {
  const auto& a = Left().decimals;
  for (auto _ : state) {
    Decimal sum;
    for (const Decimal& v : a) {
      sum += v;
      benchmark::DoNotOptimize(sum);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
void BM_Add_Int64(benchmark::State& state) {
  const auto& a = Left().fixed;
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (std::int64_t v : a) {
      sum += v;
      benchmark::DoNotOptimize(sum);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
void BM_Add_Double(benchmark::State& state) {
  const auto& a = Left().doubles;
  for (auto _ : state) {
    double sum = 0;
    for (double v : a) {
      sum += v;
      benchmark::DoNotOptimize(sum);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

template <typename T, typename Op>
void Pairwise(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, Op op) {
  std::vector<T> out(kCount);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kCount; ++i) out[i] = op(a[i], b[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BM_Multiply_Decimal(benchmark::State& state) {
  Pairwise(state, Left().decimals, Right().decimals, [](Decimal x, Decimal y) { return x * y; });
}
void BM_Multiply_Int64(benchmark::State& state) {
  // Fixed-point product rescaled to four decimals (truncating); at most 1e18 before
  // the rescale, so 64 bits hold it.
  Pairwise(state, Left().fixed, Right().fixed, [](std::int64_t x, std::int64_t y) { return x * y / kFixedOne; });
}
void BM_Multiply_Double(benchmark::State& state) {
  Pairwise(state, Left().doubles, Right().doubles, [](double x, double y) { return x * y; });
}

void BM_Divide_Decimal(benchmark::State& state) {
  Pairwise(state, Left().decimals, Right().decimals, [](Decimal x, Decimal y) { return x / y; });
}
void BM_Divide_Int64(benchmark::State& state) {
  // The dividend rescaled first: at most 1e16, so 64 bits hold it.
  Pairwise(state, Left().fixed, Right().fixed, [](std::int64_t x, std::int64_t y) { return x * kFixedOne / y; });
}
void BM_Divide_Double(benchmark::State& state) {
  Pairwise(state, Left().doubles, Right().doubles, [](double x, double y) { return x / y; });
}

/// Small divisor, the common case of splitting an amount.
void BM_DivideByInt_Decimal(benchmark::State& state) {
  std::vector<Decimal> divisors(kCount, Decimal{3});
  Pairwise(state, Left().decimals, divisors, [](Decimal x, Decimal y) { return x / y; });
}

void BM_ToString_Decimal(benchmark::State& state) {
  const auto& a = Left().decimals;
  for (auto _ : state) {
    std::size_t total = 0;
    for (const Decimal& v : a) total += v.ToString().size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
void BM_ToString_Int64(benchmark::State& state) {
  const auto& a = Left().fixed;
  for (auto _ : state) {
    std::size_t total = 0;
    for (std::int64_t v : a) total += std::to_string(v).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
void BM_ToString_Double(benchmark::State& state) {
  // Shortest round-trip text, as a std::string like the others.
  const auto& a = Left().doubles;
  for (auto _ : state) {
    std::size_t total = 0;
    for (double v : a) {
      char buffer[32];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
      total += std::string(buffer, result.ptr).size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

}  // namespace

BENCHMARK(BM_Add_Decimal);
BENCHMARK(BM_Add_Int64);
BENCHMARK(BM_Add_Double);
BENCHMARK(BM_Multiply_Decimal);
BENCHMARK(BM_Multiply_Int64);
BENCHMARK(BM_Multiply_Double);
BENCHMARK(BM_Divide_Decimal);
BENCHMARK(BM_DivideByInt_Decimal);
BENCHMARK(BM_Divide_Int64);
BENCHMARK(BM_Divide_Double);
BENCHMARK(BM_ToString_Decimal);
BENCHMARK(BM_ToString_Int64);
BENCHMARK(BM_ToString_Double);
