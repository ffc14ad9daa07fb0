// The manual pages are written by hand; what they say of the two psychrometers is checked here
// against the instruments' tables that the window, tumanika-calc and the handbook take it from,
// and the station's example of the thermometers' corrections, in the tool's page and in the
// user's guide, against the tool's own output of it (the golden case it is run as).
#include "calc/instrument_words.h"
#include "physics/instruments.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ManPage(const std::string& name) {
    std::ifstream file(std::string(TUMANIKA_DATA_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Text(std::string_view text) {
    return std::string(text);
}

const physics::Instrument& First() {
    return physics::kInstruments[0];
}

const physics::Instrument& Second() {
    return physics::kInstruments[1];
}

std::string EnglishName(const physics::Instrument& instrument) {
    return std::string(calc::WordsFor(instrument.ventilation).englishName);
}

TEST(ManPages, TheToolsPageNamesTheSpeedsOfBothInstrumentsWhereverItListsThem) {
    const std::string page = ManPage("tumanika-calc.1");
    const std::string phrases[] = {
        // The ventilation column.
        "(" + Text(First().speedText) + " or " + Text(Second().speedText) + " m/s),",
        // The --ventilation option: the first instrument is the one taken by default.
        Text(First().speedText) + " (" + EnglishName(First()) + " instrument, the default) or " +
            Text(Second().speedText) + " (" + EnglishName(Second()) + " instrument), m/s.",
        // The status of a row with another speed.
        "The ventilation is neither " + Text(First().speedText) + " nor " +
            Text(Second().speedText) + ".",
    };
    for (const std::string& phrase : phrases) {
        EXPECT_NE(page.find(phrase), std::string::npos) << phrase;
    }
}

TEST(ManPages, EveryVentilationInTheToolsExamplesIsTheSpeedOfAnInstrument) {
    const std::string page = ManPage("tumanika-calc.1");
    // In the page's roff the option is written "\-\-ventilation", its value after one space.
    const std::string option = "\\-\\-ventilation ";
    int examples = 0;
    for (std::size_t at = page.find(option); at != std::string::npos;
         at = page.find(option, at + option.size())) {
        const std::size_t start = at + option.size();
        if (start == page.size() || !std::isdigit(static_cast<unsigned char>(page[start]))) {
            continue; // the option's synopsis, not an example
        }
        const std::size_t end = page.find_first_not_of("0123456789.,", start);
        std::string speed = page.substr(start, end - start);
        std::replace(speed.begin(), speed.end(), ',', '.');
        EXPECT_TRUE(std::any_of(
            physics::kInstruments.begin(), physics::kInstruments.end(),
            [&](const physics::Instrument& instrument) { return instrument.speedText == speed; }))
            << page.substr(at, end - at);
        ++examples;
    }
    EXPECT_GT(examples, 0);
}

TEST(ManPages, TheWindowsPageNamesTheSpeedsOfBothInstruments) {
    const std::string page = ManPage("tumanika.1");
    const std::string phrase = "(" + Text(First().speedText) + " m/s " + EnglishName(First()) +
                               ", " + Text(Second().speedText) + " m/s " + EnglishName(Second()) +
                               ")";
    EXPECT_NE(page.find(phrase), std::string::npos) << phrase;
}

// The units read the same on every terminal: no arrow for a power, no sign that a terminal
// without it shows as a name in brackets.
TEST(ManPages, TheToolsPageWritesItsUnitsInPlainLetters) {
    const std::string page = ManPage("tumanika-calc.1");
    for (const char* glyph : {"\\(ua", "\\(de", "\\[u2030]"}) {
        EXPECT_EQ(page.find(glyph), std::string::npos) << glyph;
    }
    for (const char* unit : {"(g/m^3)", "(per mille)", "(degC, required)"}) {
        EXPECT_NE(page.find(unit), std::string::npos) << unit;
    }
}

// A line of text as the tool's page writes it: every letter beyond ASCII as its escape \[uXXXX]
// and every hyphen-minus as "\-".
std::string InRoff(const std::string& line) {
    std::string roff;
    for (std::size_t i = 0; i < line.size();) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte < 0x80) {
            roff += line[i] == '-' ? std::string("\\-") : std::string(1, line[i]);
            ++i;
            continue;
        }
        // A letter of two or three bytes of UTF-8, as the example's Cyrillic and its sign of
        // number are.
        const std::size_t length = byte >= 0xE0 ? 3 : 2;
        unsigned code = byte & (length == 3 ? 0x0FU : 0x1FU);
        for (std::size_t k = 1; k < length; ++k) {
            code = (code << 6U) | (static_cast<unsigned char>(line[i + k]) & 0x3FU);
        }
        char escape[sizeof "\\[uFFFF]"];
        std::snprintf(escape, sizeof escape, "\\[u%04X]", code);
        roff += escape;
        i += length;
    }
    return roff;
}

std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ManPages, TheCorrectionsExampleInThePageAndTheGuideIsWhatTheToolWrites) {
    const std::string example =
        std::string(TUMANIKA_CASES_DIR) + "/psychrometer-corrections-station-log";
    const std::string page = ManPage("tumanika-calc.1");
    std::ifstream guideFile(TUMANIKA_GUIDE, std::ios::binary);
    const std::string guide{std::istreambuf_iterator<char>(guideFile),
                            std::istreambuf_iterator<char>()};
    ASSERT_FALSE(guide.empty());
    for (const char* file :
         {"files/журнал.csv", "files/сухой.csv", "files/смоченный.csv", "expected.stdout"}) {
        const std::vector<std::string> lines = LinesOf(example + "/" + file);
        ASSERT_FALSE(lines.empty()) << file;
        for (const std::string& line : lines) {
            EXPECT_NE(page.find("\n" + InRoff(line) + "\n"), std::string::npos) << line;
            EXPECT_NE(guide.find("\n" + line + "\n"), std::string::npos) << line;
        }
    }
}

} // namespace
