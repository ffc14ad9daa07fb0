// Rows per second of `tumanika-calc psychrometer` on an observation log, against the physics
// alone on the same readings, in one run: the wet-bulb formula and the dew-point solver
// (WetBulbRelHum plus DewPointFromRelHum) for each reading is the floor a row cannot go below.
// The log is written before timing into the system's temporary folder and is read from the
// page cache; the output goes to /dev/null, so that the figures are the code's and not the
// disk's.
#include "cli/common/exit_status.h"
#include "cli/station/psychrometer_rows.h"
#include "cli/station/table_run.h"
#include "physics/dewpoint.h"
#include "physics/wetbulb.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kRows = 200'000;
constexpr unsigned kSeed = 20261216;
// Readings as a station journal has them: dry bulb 0.1 to 35 degC, the wet bulb up to 8 degC
// below it, one decimal, at 1000 hPa with the aspirated instrument.
constexpr int kLowestDryTenths = 1;
constexpr int kHighestDryTenths = 350;
constexpr int kLargestDepressionTenths = 80;
constexpr double kTenth = 0.1;
constexpr double kPressure = 1000.0; // hPa

struct Reading {
    double dry;
    double wet;
};

const std::vector<Reading>& Readings() {
    static const std::vector<Reading> readings = [] {
        std::mt19937 random(kSeed);
        std::uniform_int_distribution<int> dry(kLowestDryTenths, kHighestDryTenths);
        std::uniform_int_distribution<int> depression(0, kLargestDepressionTenths);
        std::vector<Reading> made;
        made.reserve(kRows);
        for (std::size_t i = 0; i < kRows; ++i) {
            const int dryTenths = dry(random);
            const int wetTenths = std::max(dryTenths - depression(random), 0);
            made.push_back({dryTenths * kTenth, wetTenths * kTenth});
        }
        return made;
    }();
    return readings;
}

// The log as a file with a header, "dry,wet" and one reading a row.
class LogFile {
public:
    LogFile() {
        path_ = (std::filesystem::temp_directory_path() /
                 ("tumanika-tool-bench-" + std::to_string(::getpid()) + ".csv"))
                    .string();
        std::ofstream out(path_);
        out << "station,dry,wet\n";
        char line[64];
        for (const Reading& reading : Readings()) {
            std::snprintf(line, sizeof line, "27612,%.1f,%.1f\n", reading.dry, reading.wet);
            out << line;
        }
    }
    ~LogFile() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

void BM_PhysicsAlone(benchmark::State& state) {
    for (auto _ : state) {
        for (const Reading& reading : Readings()) {
            const double relHum = physics::WetBulbRelHum(reading.dry, reading.wet, kPressure,
                                                         physics::Ventilation::Aspirated);
            benchmark::DoNotOptimize(physics::DewPointFromRelHum(
                static_cast<float>(reading.dry), static_cast<float>(std::nearbyint(relHum))));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}
BENCHMARK(BM_PhysicsAlone)->Unit(benchmark::kMillisecond);

void RunTool(benchmark::State& state, cli::ResultSwitches switches) {
    const LogFile log;
    for (auto _ : state) {
        cli::PsychrometerRows rows({}, switches);
        cli::TableRun run;
        run.input = log.Path();
        run.output = "/dev/null";
        if (cli::RunTable(run, rows) != cli::kExitOk) {
            state.SkipWithError("some rows were flagged");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}

void BM_PsychrometerTable(benchmark::State& state) {
    RunTool(state, {});
}
BENCHMARK(BM_PsychrometerTable)->Unit(benchmark::kMillisecond);

void BM_PsychrometerTableWithSynop(benchmark::State& state) {
    RunTool(state, {.synop = true});
}
BENCHMARK(BM_PsychrometerTableWithSynop)->Unit(benchmark::kMillisecond);

void BM_PsychrometerTableWithMeasures(benchmark::State& state) {
    RunTool(state, {.measures = true});
}
BENCHMARK(BM_PsychrometerTableWithMeasures)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
