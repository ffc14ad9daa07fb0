#include "fuzz/table_run_in_process.h"

#include "cli/commands.h"
#include "cli/options.h"
#include "fuzz/property.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sanitizer/allocator_interface.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace fuzz::table_run {

namespace {

constexpr std::size_t kCopyChunkBytes = 4096;

// --- The heap taken while the tool runs, through the sanitizer's allocation hooks.

std::atomic<bool> gCounting{false};
std::atomic<std::int64_t> gLive{0};
std::atomic<std::int64_t> gPeak{0};

void OnAllocation(const volatile void*, std::size_t bytes) {
    if (gCounting.load(std::memory_order_relaxed)) {
        const std::int64_t now = gLive += static_cast<std::int64_t>(bytes);
        if (now > gPeak.load(std::memory_order_relaxed)) {
            gPeak.store(now, std::memory_order_relaxed);
        }
    }
}

void OnRelease(const volatile void* pointer) {
    if (gCounting.load(std::memory_order_relaxed) && pointer != nullptr) {
        gLive -= static_cast<std::int64_t>(
            __sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
    }
}

// --- Standard input and output as files in memory, and standard error gathered.

class MemoryFile {
public:
    explicit MemoryFile(const char* name) : fd_(::memfd_create(name, MFD_CLOEXEC)) {
        fuzz::Require(fd_ >= 0, "a memory file can be made");
    }
    int Get() const { return fd_; }
    void Fill(std::string_view bytes) const {
        Clear();
        while (!bytes.empty()) {
            const ssize_t count = ::write(fd_, bytes.data(), bytes.size());
            fuzz::Require(count > 0, "the memory file takes the input");
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
        ::lseek(fd_, 0, SEEK_SET);
    }
    void Clear() const {
        fuzz::Require(::ftruncate(fd_, 0) == 0, "a memory file can be emptied");
        ::lseek(fd_, 0, SEEK_SET);
    }
    std::string Bytes() const { return ReadWhole(fd_); }

    static std::string ReadWhole(int fd) {
        std::string bytes;
        char chunk[kCopyChunkBytes];
        ::lseek(fd, 0, SEEK_SET);
        for (ssize_t count; (count = ::read(fd, chunk, sizeof chunk)) > 0;) {
            bytes.append(chunk, static_cast<std::size_t>(count));
        }
        return bytes;
    }

private:
    int fd_;
};

struct Streams {
    MemoryFile input{"standard input"};
    MemoryFile output{"standard output"};
    std::string folder; // where -o writes, private to this process
    std::string outputPath;
};

Streams* gStreams = nullptr;

void RemoveFolder() {
    if (gStreams != nullptr) {
        ::unlink(gStreams->outputPath.c_str());
        ::rmdir(gStreams->folder.c_str());
    }
}

std::string PrivateFolder() {
    const std::array<const char*, 3> bases = {"/dev/shm", std::getenv("TMPDIR"), "/tmp"};
    for (const char* base : bases) {
        if (base == nullptr) {
            continue;
        }
        std::string pattern = std::string(base) + "/fuzz_table_run.XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            return pattern;
        }
    }
    fuzz::Fail("a private folder can be made", "in /dev/shm, $TMPDIR or /tmp");
}

} // namespace

Run RunTool(const std::vector<std::string>& arguments, std::string_view table, bool toFile) {
    Streams& streams = *gStreams;
    streams.input.Fill(table);
    streams.output.Clear();
    ::unlink(streams.outputPath.c_str());

    // The tool's messages go through the C library's standard error; the fuzzer's own, and the
    // sanitizers', keep the real one.
    char* errorBytes = nullptr;
    std::size_t errorSize = 0;
    std::FILE* gathered = ::open_memstream(&errorBytes, &errorSize);
    fuzz::Require(gathered != nullptr, "standard error can be gathered");
    std::FILE* const realError = stderr;
    stderr = gathered;

    Run run;
    gLive = 0;
    gPeak = 0;
    gCounting = true;
    const cli::Parsed parsed = cli::ParseCommandLine(arguments);
    if (const auto* finished = std::get_if<cli::Finished>(&parsed)) {
        run.exitCode = finished->exitCode;
    } else {
        run.exitCode = cli::RunReadingsCommand(std::get<cli::Options>(parsed));
    }
    gCounting = false;
    run.peakHeap = gPeak;

    stderr = realError;
    std::fclose(gathered);
    run.errors.assign(errorBytes, errorSize);
    std::free(errorBytes);

    if (toFile) {
        fuzz::Require(streams.output.Bytes().empty(), "with -o nothing goes to standard output");
        const int fd = ::open(streams.outputPath.c_str(), O_RDONLY | O_CLOEXEC);
        run.written = fd >= 0;
        if (fd >= 0) {
            run.output = MemoryFile::ReadWhole(fd);
            ::close(fd);
        }
    } else {
        run.output = streams.output.Bytes();
        run.written = !run.output.empty();
    }
    return run;
}

void PrepareInProcessRuns() {
    static Streams streams;
    gStreams = &streams;
    streams.folder = PrivateFolder();
    streams.outputPath = streams.folder + "/table.csv";
    std::atexit(RemoveFolder);
    // The tool reads "-" from descriptor 0 and writes "-" to descriptor 1, as it would from a
    // shell; the fuzzer itself writes only to standard error.
    fuzz::Require(::dup2(streams.input.Get(), 0) == 0 && ::dup2(streams.output.Get(), 1) == 1,
                  "standard input and output can be files in memory");
    __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnRelease);
}

const std::string& OutputPath() {
    return gStreams->outputPath;
}

} // namespace fuzz::table_run
