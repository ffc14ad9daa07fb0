// Cost of the saturation pressures, the wet-bulb formula and the solvers over the readings an
// observer meets, beside a reference of plain transcendental calls, so that ratios can be read
// from one run. Inputs are built once into fixed arrays; nothing allocates while timing.

#include "physics/detail/solvers.h"
#include "physics/dewpoint.h"
#include "physics/goff_gratch.h"
#include "physics/saturation.h"
#include "physics/wetbulb.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

// The sweep: air temperature -40 .. 45 degC by 5, relative humidity 10 .. 100 % by 10.
constexpr double kLowestAir = -40;    // degC
constexpr double kAirStep = 5;        // degC
constexpr std::size_t kAirCount = 18; // -40 .. 45
constexpr double kLowestRh = 10;      // %
constexpr double kRhStep = 10;        // %
constexpr std::size_t kRhCount = 10;  // 10 .. 100
// Frost points only exist at or below 0 degC: the first nine air temperatures.
constexpr std::size_t kFrostAirCount = 9;
// Wet-bulb depressions, degC, and the pressure, hPa, for the psychrometer sweep.
constexpr std::array<double, 5> kDepressions = {0, 1, 2, 4, 7};
constexpr double kPressure = 1000;

// The slowest accepted input of the dew-point solver: 80 passes.
constexpr float kSlowAir = -90;
constexpr float kSlowRh = 1;

struct Reading {
    float t;
    float rh;
};

template <std::size_t AirCount> constexpr std::array<Reading, AirCount * kRhCount> MakeReadings() {
    std::array<Reading, AirCount * kRhCount> readings{};
    for (std::size_t i = 0; i < AirCount; ++i) {
        for (std::size_t j = 0; j < kRhCount; ++j) {
            readings[i * kRhCount + j] = {static_cast<float>(kLowestAir + kAirStep * i),
                                          static_cast<float>(kLowestRh + kRhStep * j)};
        }
    }
    return readings;
}

constexpr auto kDewReadings = MakeReadings<kAirCount>();
constexpr auto kFrostReadings = MakeReadings<kFrostAirCount>();

constexpr std::array<double, kAirCount> MakeKelvins() {
    std::array<double, kAirCount> kelvins{};
    for (std::size_t i = 0; i < kAirCount; ++i) {
        kelvins[i] = kLowestAir + kAirStep * i + physics::kCelsiusToKelvin;
    }
    return kelvins;
}

constexpr auto kKelvins = MakeKelvins();

// Cycles through a sweep, one input per benchmark iteration.
template <typename Array> class Cycle {
public:
    explicit Cycle(const Array& items) : items_(items) {}
    const auto& Next() {
        const auto& item = items_[index_];
        index_ = index_ + 1 == items_.size() ? 0 : index_ + 1;
        return item;
    }

private:
    const Array& items_;
    std::size_t index_ = 0;
};

// Arguments of the sizes Ew works with: its two powers of ten and the final one, with the
// formula's own coefficients.
constexpr double kLn10 = std::numbers::ln10;

// Three exponentials and one logarithm: the least transcendental work the water formula needs.
void BM_ReferenceThreeExpOneLog(benchmark::State& state) {
    Cycle cycle(kKelvins);
    for (auto _ : state) {
        using namespace physics::goff_gratch;
        const double ratio = cycle.Next() / kTriplePoint;
        const double sum = std::exp(kWaterCExp * kLn10 * (ratio - 1)) +
                           std::exp(kWaterDExp * kLn10 * (1 - 1 / ratio)) +
                           std::exp(kLog10PressureAtT1 * kLn10 * ratio) + std::log(ratio);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReferenceThreeExpOneLog);

void BM_Ew(benchmark::State& state) {
    Cycle cycle(kKelvins);
    for (auto _ : state) {
        benchmark::DoNotOptimize(physics::Ew(cycle.Next()));
    }
}
BENCHMARK(BM_Ew);

void BM_Ei(benchmark::State& state) {
    Cycle cycle(kKelvins);
    for (auto _ : state) {
        benchmark::DoNotOptimize(physics::Ei(cycle.Next()));
    }
}
BENCHMARK(BM_Ei);

void BM_WetBulbRelHum(benchmark::State& state) {
    Cycle air(kKelvins);
    Cycle depression(kDepressions);
    for (auto _ : state) {
        const double t = air.Next() - physics::kCelsiusToKelvin;
        benchmark::DoNotOptimize(physics::WetBulbRelHum(t, t - depression.Next(), kPressure,
                                                        physics::Ventilation::Aspirated));
    }
}
BENCHMARK(BM_WetBulbRelHum);

// Mean passes over a sweep, reported beside the time.
template <typename Array, typename Solver> double MeanPasses(const Array& readings, Solver solver) {
    double total = 0;
    for (const auto& r : readings) {
        total += solver(r.t, r.rh).passes;
    }
    return total / readings.size();
}

void BM_DewPointSweep(benchmark::State& state) {
    Cycle cycle(kDewReadings);
    for (auto _ : state) {
        const auto& r = cycle.Next();
        benchmark::DoNotOptimize(physics::DewPointFromRelHum(r.t, r.rh));
    }
    state.counters["passes"] = MeanPasses(kDewReadings, physics::detail::DewPointWithPasses);
}
BENCHMARK(BM_DewPointSweep);

void BM_FrostPointSweep(benchmark::State& state) {
    Cycle cycle(kFrostReadings);
    for (auto _ : state) {
        const auto& r = cycle.Next();
        benchmark::DoNotOptimize(physics::FrostPointFromRelHum(r.t, r.rh));
    }
    state.counters["passes"] = MeanPasses(kFrostReadings, physics::detail::FrostPointWithPasses);
}
BENCHMARK(BM_FrostPointSweep);

// One typical reading (20 degC, 50 %): a single pass.
void BM_DewPointTypical(benchmark::State& state) {
    float t = 20;
    float rh = 50;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(rh);
        benchmark::DoNotOptimize(physics::DewPointFromRelHum(t, rh));
    }
}
BENCHMARK(BM_DewPointTypical);

void BM_DewPointSlowEdge(benchmark::State& state) {
    float t = kSlowAir;
    float rh = kSlowRh;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(rh);
        benchmark::DoNotOptimize(physics::DewPointFromRelHum(t, rh));
    }
    state.counters["passes"] = physics::detail::DewPointWithPasses(kSlowAir, kSlowRh).passes;
}
BENCHMARK(BM_DewPointSlowEdge);

void BM_FrostPointSlowEdge(benchmark::State& state) {
    float t = kSlowAir;
    float rh = kSlowRh;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(rh);
        benchmark::DoNotOptimize(physics::FrostPointFromRelHum(t, rh));
    }
    state.counters["passes"] = physics::detail::FrostPointWithPasses(kSlowAir, kSlowRh).passes;
}
BENCHMARK(BM_FrostPointSlowEdge);

} // namespace

BENCHMARK_MAIN();
