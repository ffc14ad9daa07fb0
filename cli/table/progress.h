#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The progress of a long run, as one line on standard error that is rewritten in place:
// " 42%  1250000 rows/s". It is drawn only where someone can watch it: standard error is a
// terminal, and the input is a regular file of known, non-zero size (a pipe has no percent).
// Never into a pipe or a log file, where "\r" would leave a mess.
namespace cli::table {

// The line is redrawn at most this often.
constexpr std::chrono::milliseconds kProgressInterval{250};

class Progress {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using Sink = std::function<void(std::string_view)>;

    // What decides whether a line is drawn, and where its text goes: injected so that the
    // decision and the text can be checked without a terminal or a real clock.
    struct Setup {
        bool errorIsTerminal = false;
        std::optional<std::uint64_t> inputSize; // bytes; only for a regular file
        Now now = Clock::now;
        Sink write; // receives the text, "\r" included
    };

    explicit Progress(Setup setup);
    // For standard error, deciding by isatty(2); an input that is not a regular file passes no
    // size. Write errors of the line are ignored: it is only a courtesy.
    static Progress ForStandardError(std::optional<std::uint64_t> regularFileSize);

    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress() { Finish(); }

    bool Shown() const { return shown_; }

    // Cheap when not shown; otherwise reads the clock and redraws when the interval has passed.
    void Update(std::uint64_t bytesDone, std::uint64_t rowsDone);
    // Clears the line, so that what follows on the terminal starts on a clean line.
    void Finish();

private:
    bool shown_;
    std::uint64_t total_ = 0;
    Now now_;
    Sink write_;
    Clock::time_point start_;
    Clock::time_point lastDraw_;
    std::size_t drawnLength_ = 0; // characters of the text on the terminal now
};

} // namespace cli::table
