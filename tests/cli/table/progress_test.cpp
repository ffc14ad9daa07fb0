#include "cli/table/progress.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace table_test {
namespace {

using Clock = table::Progress::Clock;
using std::chrono::milliseconds;

// A clock that moves only when the test says, and the text the line would have put on the
// terminal.
struct Terminal {
    Clock::time_point now{};
    std::string text;

    table::Progress Start(bool isTerminal, std::optional<std::uint64_t> inputSize) {
        return table::Progress({isTerminal, inputSize, [this] { return now; },
                                [this](std::string_view written) { text.append(written); }});
    }
};

struct ShownCase {
    const char* name;
    bool isTerminal;
    std::optional<std::uint64_t> inputSize;
    bool shown;
};

void PrintTo(const ShownCase& c, std::ostream* out) {
    *out << c.name;
}

const ShownCase kShownCases[] = {
    {"TerminalAndRegularFile", true, 1000, true},
    {"PipeOrFileAsStandardError", false, 1000, false},
    {"InputFromAPipe", true, std::nullopt, false},
    {"EmptyInputFile", true, 0, false},
};

class ProgressShown : public testing::TestWithParam<ShownCase> {};

TEST_P(ProgressShown, OnlyOnATerminalForAFileOfKnownSize) {
    Terminal terminal;
    {
        table::Progress progress = terminal.Start(GetParam().isTerminal, GetParam().inputSize);
        EXPECT_EQ(progress.Shown(), GetParam().shown);
        terminal.now += milliseconds(1000);
        progress.Update(500, 5000);
    }
    EXPECT_EQ(terminal.text.empty(), !GetParam().shown) << testing::PrintToString(terminal.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressShown, testing::ValuesIn(kShownCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressLine, PercentAndRateRewrittenInPlaceAndCleared) {
    Terminal terminal;
    table::Progress progress = terminal.Start(true, 1000);
    std::vector<std::string> drawn;
    const auto step = [&](int ms, std::uint64_t bytes, std::uint64_t rows) {
        terminal.now += milliseconds(ms);
        terminal.text.clear();
        progress.Update(bytes, rows);
        drawn.push_back(terminal.text);
    };
    step(100, 10, 100);          // too soon after the start: nothing
    step(400, 250, 1'250'000);   // 0.5 s
    step(100, 300, 1'500'000);   // too soon after the last line
    step(400, 1000, 2'000'000);  // 1 s
    step(1000, 1200, 2'000'000); // the file grew: no more than 100 %
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"", "\r 25%  2500000 rows/s", "", "\r100%  2000000 rows/s",
                                        "\r100%  1000000 rows/s"}));
    terminal.text.clear();
    progress.Finish();
    EXPECT_EQ(terminal.text, "\r" + std::string(20, ' ') + "\r");
    terminal.text.clear();
    progress.Finish();
    EXPECT_EQ(terminal.text, "") << "cleared twice";
}

TEST(ProgressLine, ShorterTextCoversTheFormerOne) {
    Terminal terminal;
    table::Progress progress = terminal.Start(true, 100);
    terminal.now += milliseconds(250);
    progress.Update(1, 25'000'000);
    terminal.now += milliseconds(99'750);
    terminal.text.clear();
    progress.Update(2, 25'000'000);
    EXPECT_EQ(terminal.text, "\r  2%  250000 rows/s" + std::string(3, ' '));
}

TEST(ProgressLine, NothingDrawnNothingCleared) {
    Terminal terminal;
    {
        table::Progress progress = terminal.Start(true, 1000);
        progress.Update(1000, 10);
    }
    EXPECT_EQ(terminal.text, "");
}

} // namespace
} // namespace table_test
