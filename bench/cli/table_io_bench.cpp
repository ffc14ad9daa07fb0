// Rows per second of the table layer on a log of five numeric columns, the shape of an
// observation log: reading a file, writing values, and the calculator's pass-through (every
// field read and written back raw). The file is made before timing, in the system's temporary
// folder, and is read from the page cache; output goes to /dev/null, so that the figures are
// the code's and not the disk's.

#include "cli/table/reader.h"
#include "cli/table/writer.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t kRows = 200'000;
constexpr std::size_t kColumns = 5;
// Values of the columns: pressure (hPa), temperature and dew point (degC), humidity (%) and
// wind (m/s), varied row by row so that fields differ in length as in a real log.
constexpr std::array<const char*, kColumns> kHeader = {"p", "t", "td", "f", "ff"};
constexpr std::array<std::array<const char*, kColumns>, 4> kSamples = {{
    {"1013.2", "-3.5", "-7.1", "76", "4"},
    {"998.7", "12.25", "8.0", "81", "12"},
    {"1021.0", "-27.4", "-30.15", "93", "0"},
    {"1005.55", "31.0", "18.2", "44", "7"},
}};

// A table file of kRows rows, removed when done.
class LogFile {
public:
    LogFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tumanika-bench-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            throw std::runtime_error("mkstemp failed");
        }
        path_ = pattern;
        cli::table::Writer writer(fd, {});
        for (const char* name : kHeader) {
            writer.Value(name);
        }
        writer.EndRecord();
        for (std::size_t row = 0; row < kRows; ++row) {
            for (const char* value : kSamples[row % kSamples.size()]) {
                writer.Value(value);
            }
            writer.EndRecord();
        }
        const bool written = writer.Flush();
        ::close(fd);
        if (!written) {
            throw std::runtime_error("cannot write the benchmark table");
        }
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile() { std::remove(path_.c_str()); }

    const std::string& Path() const { return path_; }
    std::uint64_t Bytes() const { return std::filesystem::file_size(path_); }

private:
    std::string path_;
};

class DevNull {
public:
    DevNull() : fd_(::open("/dev/null", O_WRONLY | O_CLOEXEC)) {}
    DevNull(const DevNull&) = delete;
    DevNull& operator=(const DevNull&) = delete;
    ~DevNull() { ::close(fd_); }
    int Get() const { return fd_; }

private:
    int fd_;
};

void ReadRows(benchmark::State& state) {
    const LogFile log;
    for (auto _ : state) {
        cli::table::Reader reader = cli::table::Reader::Open(log.Path());
        cli::table::Record record;
        std::size_t fields = 0;
        while (reader.Next(record)) {
            fields += record.fields.size();
        }
        benchmark::DoNotOptimize(fields);
        if (reader.Failure()) {
            state.SkipWithError(reader.Failure()->message.c_str());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * (kRows + 1)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.Bytes()));
}
BENCHMARK(ReadRows)->Unit(benchmark::kMillisecond);

void WriteValues(benchmark::State& state) {
    const DevNull out;
    for (auto _ : state) {
        cli::table::Writer writer(out.Get(), {});
        for (std::size_t row = 0; row < kRows; ++row) {
            for (const char* value : kSamples[row % kSamples.size()]) {
                writer.Value(value);
            }
            writer.EndRecord();
        }
        if (!writer.Flush()) {
            state.SkipWithError("write failed");
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}
BENCHMARK(WriteValues)->Unit(benchmark::kMillisecond);

// The calculator's own loop without its calculation: read, write every field back raw.
void PassThrough(benchmark::State& state) {
    const LogFile log;
    const DevNull out;
    for (auto _ : state) {
        cli::table::Reader reader = cli::table::Reader::Open(log.Path());
        cli::table::Writer writer(out.Get(), {});
        cli::table::Record record;
        while (reader.Next(record)) {
            for (const cli::table::Field& field : record.fields) {
                writer.Raw(field.raw);
            }
            writer.EndRecord(record.lineEnd);
        }
        if (reader.Failure() || !writer.Flush()) {
            state.SkipWithError("pass-through failed");
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * (kRows + 1)));
}
BENCHMARK(PassThrough)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
