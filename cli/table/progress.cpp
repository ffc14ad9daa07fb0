#include "cli/table/progress.h"

#include "platform/files.h"
#include "platform/streams.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace cli::table {
namespace {

constexpr std::uint64_t kFullPercent = 100;
constexpr char kReturn = '\r';
// Room for "\r100%  " and the largest 64-bit rate.
constexpr std::size_t kLineBytes = 64;

void WriteToStandardError(std::string_view text) {
    platform::WriteAll(platform::kStandardError, text);
}

} // namespace

Progress::Progress(Setup setup)
    : shown_(setup.errorIsTerminal && setup.inputSize.value_or(0) > 0),
      total_(setup.inputSize.value_or(0)), now_(std::move(setup.now)),
      write_(std::move(setup.write)) {
    if (shown_) {
        start_ = now_();
        lastDraw_ = start_;
    }
}

Progress Progress::ForStandardError(std::optional<std::uint64_t> regularFileSize) {
    return Progress(Setup{platform::IsTerminal(platform::kStandardError), regularFileSize,
                          Clock::now, WriteToStandardError});
}

void Progress::Update(std::uint64_t bytesDone, std::uint64_t rowsDone) {
    if (!shown_) {
        return;
    }
    const Clock::time_point now = now_();
    if (now - lastDraw_ < kProgressInterval) {
        return;
    }
    lastDraw_ = now;
    // The file may grow while it is read; the line never claims more than all of it.
    const std::uint64_t percent = std::min(bytesDone, total_) * kFullPercent / total_;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const auto rate = static_cast<std::uint64_t>(static_cast<double>(rowsDone) / seconds);

    char line[kLineBytes];
    const int printed = std::snprintf(line, sizeof line, "\r%3llu%%  %llu rows/s",
                                      static_cast<unsigned long long>(percent),
                                      static_cast<unsigned long long>(rate));
    std::string text(
        line, std::clamp<std::size_t>(static_cast<std::size_t>(printed), 1, sizeof line - 1));
    const std::size_t length = text.size() - 1; // without the "\r"
    // Blanks over what a longer former text left behind.
    text.append(drawnLength_ > length ? drawnLength_ - length : 0, ' ');
    write_(text);
    drawnLength_ = length;
}

void Progress::Finish() {
    if (drawnLength_ == 0) {
        return;
    }
    std::string text(1, kReturn);
    text.append(drawnLength_, ' ');
    text.push_back(kReturn);
    write_(text);
    drawnLength_ = 0;
}

} // namespace cli::table
