// The manual pages are written by hand; what they say of the two psychrometers is checked here
// against the instruments' tables that the window, tumanika-calc and the handbook take it from.
#include "calc/instrument_words.h"
#include "physics/instruments.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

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

} // namespace
