// The view, the pages, the start from the stored choices, and the lines that the copy button puts
// on the clipboard (the copied line and the copy for a spreadsheet), without the window.
#include "tests/calc/observer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using calc::Field;
using calc::Measure;
using calc::Page;
using coretest::Observer;
using physics::Ventilation;

TEST(View, TheExpertViewComputesTheMeasuresAndTheSimpleViewRoundsTheHumidity) {
    Observer observer(coretest::DewPointPageLast());
    for (const std::string& text : coretest::MeasureTexts(observer.calc)) {
        EXPECT_EQ(text, "");
    }
    observer.ClickView();
    EXPECT_TRUE(observer.calc.ExpertView());
    EXPECT_EQ(observer.Text(Field::RelativeHumidity), "100.0");
    EXPECT_EQ(observer.calc.MeasureText(Measure::VapourPressure), "23.37 ");
    EXPECT_EQ(observer.calc.MeasureText(Measure::SaturationPressureOverIce), "XXXX");
    EXPECT_EQ(observer.TakeAlarms(), 0);

    observer.ClickView();
    EXPECT_FALSE(observer.calc.ExpertView());
    EXPECT_EQ(observer.Text(Field::RelativeHumidity), "100");
    EXPECT_EQ(observer.TakeAlarms(), 0);
}

TEST(View, BackInTheExpertViewTheHumidityIsComputedAnewFromTheDewPoint) {
    Observer observer(coretest::ExpertView());
    observer.TypeAndTab(Field::RelativeHumidity, "55.4");
    ASSERT_EQ(observer.Text(Field::DewPoint), "10.8");
    observer.ClickView();
    EXPECT_EQ(observer.Text(Field::RelativeHumidity), "55");
    EXPECT_DOUBLE_EQ(observer.calc.ValueOf(Field::RelativeHumidity), 55.0);
    observer.ClickView();
    EXPECT_EQ(observer.Text(Field::RelativeHumidity), "55.4");
    EXPECT_EQ(observer.Text(Field::DewPoint), "10.8");
    EXPECT_EQ(observer.TakeAlarms(), 0);
}

TEST(View, ABadEntryPendingWhenTheViewChangesIsRestoredWithOneAlarm) {
    const struct {
        bool expertBefore;
        Field field;
        const char* typed;
        const char* restored;
    } cases[] = {
        {true, Field::AirPressure, "-5", "1000.0"},
        {false, Field::AirTemperature, "99", "20.0"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.typed);
        Observer observer(expected.expertBefore ? coretest::ExpertView()
                                                : coretest::DewPointPageLast());
        observer.Type(expected.field, expected.typed);
        observer.TakeAlarms();
        observer.ClickView();
        EXPECT_EQ(observer.Text(expected.field), expected.restored);
        EXPECT_EQ(observer.TakeAlarms(), 1);
        EXPECT_EQ(observer.calc.ExpertView(), !expected.expertBefore);
    }
}

TEST(Start, TheStoredChoicesGiveTheFirstPageTheViewAndTheInstrument) {
    const struct {
        const char* name;
        calc::StartChoices choices;
        Page page;
        int alarms;
        const char* relHum;
    } cases[] = {
        {"defaults", {}, Page::Psychrometer, 0, "100"},
        {"station instrument", {false, false, Ventilation::Station}, Page::Psychrometer, 1, "100"},
        {"dew-point page last", {false, true, Ventilation::Aspirated}, Page::DewPoint, 0, "100"},
        {"expert view", {true, false, Ventilation::Aspirated}, Page::DewPoint, 0, "100.0"},
        {"expert view, station", {true, false, Ventilation::Station}, Page::DewPoint, 1, "100.0"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        calc::Calculator calc;
        const calc::Effects effects = calc.Start(expected.choices);
        EXPECT_EQ(effects.alarms, expected.alarms);
        // The window is not shown yet: a stored instrument is taken over without the warning.
        EXPECT_FALSE(effects.ventilationWarningDue);
        EXPECT_EQ(calc.Ventilation(), expected.choices.ventilation);
        EXPECT_EQ(calc.CurrentPage(), expected.page);
        EXPECT_EQ(calc.ExpertView(), expected.choices.expertView);
        EXPECT_EQ(calc.DewPointPageLastChosen(), expected.choices.dewPointPageLast);
        EXPECT_EQ(calc.FieldOf(Field::RelativeHumidity).text, expected.relHum);
        EXPECT_EQ(calc.HumidityText(), "100");
        EXPECT_EQ(calc.DewPointText(), "20.0");
        // The air temperature counts as typed, so that it drives the first conversion.
        EXPECT_TRUE(calc.FieldOf(Field::AirTemperature).modified);
    }
}

TEST(Pages, AFieldChangedIsComputedOnItsOwnPageBeforeThePageTurns) {
    Observer observer;
    observer.Type(Field::WetBulb, "15");
    observer.ClickTab(Page::DewPoint);
    EXPECT_EQ(observer.calc.CurrentPage(), Page::DewPoint);
    EXPECT_TRUE(observer.calc.DewPointPageLastChosen());
    EXPECT_EQ(observer.calc.HumidityText(), " 59");
    EXPECT_EQ(observer.Text(Field::RelativeHumidity), "59");

    observer.Type(Field::RelativeHumidity, "50");
    observer.ClickTab(Page::Psychrometer);
    EXPECT_EQ(observer.calc.CurrentPage(), Page::Psychrometer);
    EXPECT_FALSE(observer.calc.DewPointPageLastChosen());
    EXPECT_EQ(observer.Text(Field::DewPoint), "9.3");
    EXPECT_EQ(observer.calc.HumidityText(), " 59");
    EXPECT_EQ(observer.Text(Field::WetBulb), "15.0");
    EXPECT_EQ(observer.TakeAlarms(), 0);
}

// At start-up in the expert view the air temperature counts as typed; after a trip to the other
// page and back, a humidity typed must still drive the conversion.
TEST(Pages, AHumidityTypedAfterATripToTheOtherPageDrivesTheConversion) {
    Observer observer(coretest::ExpertView());
    observer.ClickTab(Page::Psychrometer);
    observer.ClickTab(Page::DewPoint);
    observer.TypeAndTab(Field::RelativeHumidity, "50");
    EXPECT_EQ(observer.Text(Field::RelativeHumidity), "50.0");
    EXPECT_EQ(observer.Text(Field::DewPoint), "9.3");
    EXPECT_EQ(observer.InkOf(Field::RelativeHumidity), calc::Ink::Navy);
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> values{""};
    for (char c : line) {
        if (c == '\t') {
            values.emplace_back();
        } else {
            values.back() += c;
        }
    }
    return values;
}

struct CopyCase {
    const char* name;
    calc::StartChoices choices;
    void (*play)(Observer&);
    std::vector<std::string> values;
};

// A case shows as its name in messages and in the list of tests.
void PrintTo(const CopyCase& c, std::ostream* out) {
    *out << c.name;
}

const CopyCase kCopyCases[] = {
    {"HumidityTabAtStart", {}, [](Observer&) {}, {"20", "20", "1000", "", "2 м/с", "100"}},
    {"HumidityTabIcedWithTheStationInstrument",
     {},
     [](Observer& observer) {
         observer.ChooseVentilation(Ventilation::Station);
         observer.TypeAndTab(Field::DryBulb, "-15");
         observer.TypeAndTab(Field::WetBulb, "-15");
     },
     {"-15.0", "-15.0", "1000", "Лед", "0.8 м/с", " 86"}},
    {"DewPointTabSimpleView",
     coretest::DewPointPageLast(),
     [](Observer& observer) { observer.TypeAndTab(Field::RelativeHumidity, "50"); },
     {"20.0", "50", "9.3", "10.7"}},
    // The pressure and the thirteen measures follow, top to bottom; no ice measures above 0. The
    // dew point keeps the text it opened with, the air temperature driving.
    {"DewPointTabExpertViewAboveZero",
     coretest::ExpertView(),
     [](Observer&) {},
     {"20.0", "100.0", "20", "0.0", "1000.0", "23.37 ", "23.37 ", "0     ", "17.27 ", "14.67 ",
      "23.37 ", "14.88 ", "23.93 ", "XXXX", "XXXX", "XXX", "XXXX", "XXX"}},
    {"DewPointTabExpertViewBelowZero",
     coretest::ExpertView(),
     [](Observer& observer) {
         observer.TypeAndTab(Field::AirTemperature, "-5");
         observer.TypeAndTab(Field::Depression, "5");
     },
     {"-5.0", "67.9", "-10.0", "5.0", "1000.0", "2.861 ", "4.214 ", "1.353 ", "2.312 ", "1.782 ",
      "2.861 ", "1.785 ", "2.87  ", "4.014 ", "1.153 ", "95.3", "-8.905", "71.3"}},
};

class CopyLine : public testing::TestWithParam<CopyCase> {};

// The values are kept exactly as shown, trailing blanks of a measure included, with one tab
// between neighbours and none, nor a line end, after the last.
TEST_P(CopyLine, ThePageInViewIsCopiedAsOneTabSeparatedLine) {
    const CopyCase& scene = GetParam();
    Observer observer(scene.choices);
    scene.play(observer);
    EXPECT_EQ(Split(observer.calc.CopyLine()), scene.values);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CopyLine, testing::ValuesIn(kCopyCases), coretest::CaseName());

struct SpreadsheetCase {
    const char* name;
    calc::StartChoices choices;
    void (*play)(Observer&);
    char decimalMark;
    std::vector<std::string> cells;
};

void PrintTo(const SpreadsheetCase& c, std::ostream* out) {
    *out << c.name;
}

const SpreadsheetCase kSpreadsheetCases[] = {
    // The humidity tab has the dew point too; the ventilation is its speed, a number.
    {"HumidityTabAtStart", {}, [](Observer&) {}, ',', {"20", "20", "1000", "", "2", "100", "20,0"}},
    {"HumidityTabIcedWithTheStationInstrument",
     {},
     [](Observer& observer) {
         observer.ChooseVentilation(Ventilation::Station);
         observer.TypeAndTab(Field::Pressure, "1012.5");
         observer.TypeAndTab(Field::DryBulb, "-15");
         observer.TypeAndTab(Field::WetBulb, "-15");
     },
     ',',
     {"-15,0", "-15,0", "1012,5", "лёд", "0,8", "86", "-16,8"}},
    {"HumidityTabWithPoints",
     {},
     [](Observer& observer) {
         observer.ChooseVentilation(Ventilation::Station);
         observer.TypeAndTab(Field::WetBulb, "15");
     },
     '.',
     {"20", "15.0", "1000", "", "0.8", "56", "11.0"}},
    {"DewPointTabSimpleView",
     coretest::DewPointPageLast(),
     [](Observer& observer) { observer.TypeAndTab(Field::RelativeHumidity, "50"); },
     ',',
     {"20,0", "50", "9,3", "10,7"}},
    // The measures without their blanks; a measure not computed (a row of X) is an empty cell.
    {"DewPointTabExpertViewAboveZero",
     coretest::ExpertView(),
     [](Observer&) {},
     ',',
     {"20,0", "100,0", "20", "0,0", "1000,0", "23,37", "23,37", "0", "17,27", "14,67", "23,37",
      "14,88", "23,93", "", "", "", "", ""}},
    {"DewPointTabExpertViewBelowZero",
     coretest::ExpertView(),
     [](Observer& observer) {
         observer.TypeAndTab(Field::AirTemperature, "-5");
         observer.TypeAndTab(Field::Depression, "5");
     },
     ',',
     {"-5,0", "67,9", "-10,0", "5,0", "1000,0", "2,861", "4,214", "1,353", "2,312", "1,782",
      "2,861", "1,785", "2,87", "4,014", "1,153", "95,3", "-8,905", "71,3"}},
    // The texts on the screen are copied: a field emptied and not yet left is an empty cell.
    {"AnEmptiedField",
     coretest::DewPointPageLast(),
     [](Observer& observer) { observer.Type(Field::DewPoint, ""); },
     ',',
     {"20,0", "100", "", "0,0"}},
};

class SpreadsheetCopy : public testing::TestWithParam<SpreadsheetCase> {};

TEST(SpreadsheetCopyInEnglish, TheIceIsTheLanguagesWord) {
    Observer observer(calc::StartChoices{});
    observer.TypeAndTab(Field::DryBulb, "-15");
    observer.TypeAndTab(Field::WetBulb, "-15");
    EXPECT_EQ(Split(observer.calc.SpreadsheetCopyLine('.', calc::Language::English)),
              (std::vector<std::string>{"-15.0", "-15.0", "1000", "ice", "2", "86", "-16.8"}));
}

TEST_P(SpreadsheetCopy, ThePageInViewIsCopiedAsNumbersInTheDecimalMarkGiven) {
    const SpreadsheetCase& scene = GetParam();
    Observer observer(scene.choices);
    scene.play(observer);
    EXPECT_EQ(Split(observer.calc.SpreadsheetCopyLine(scene.decimalMark)), scene.cells);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SpreadsheetCopy, testing::ValuesIn(kSpreadsheetCases),
                         coretest::CaseName());

} // namespace
