// The dew-point tab without the window: the field changed drives the others, impossible values
// reset to saturation with the alarm, and the expert view fills its measures.
#include "calc/numtext.h"
#include "tests/calculator/observer.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using calc::Field;
using calc::Ink;
using calc::Measure;
using coretest::Observer;
using enum calc::Field;
using enum calc::Ink;

struct DrivingCase {
    const char* name;
    Field field; // typed into and left by Tab
    const char* typed;
    const char* airTemperature;
    const char* relHum;
    const char* dewPoint;
    const char* depression;
    Ink relHumInk;
    Ink dewPointInk;
    Ink depressionInk;
    int alarms;
};

// A case shows as its name in messages and in the list of tests.
void PrintTo(const DrivingCase& c, std::ostream* out) {
    *out << c.name;
}

// The tab opens with the air temperature 20 and the dew point 20.
const DrivingCase kDrivingCases[] = {
    {"Humidity100", RelativeHumidity, "100", "20.0", "100", "20.0", "0.0", Navy, Blue, Blue, 0},
    {"Humidity50", RelativeHumidity, "50", "20.0", "50", "9.3", "10.7", Navy, Blue, Blue, 0},
    {"DewPoint15", DewPoint, "15", "20.0", "73", "15.0", "5.0", Blue, Navy, Blue, 0},
    {"DewPointAboveTheAir", DewPoint, "25", "20.0", "100", "20.0", "0.0", Blue, Blue, Blue, 1},
    {"Depression5", Depression, "5", "20.0", "73", "15.0", "5.0", Blue, Blue, Navy, 0},
    // A dew point of -80 gives far less than half a percent.
    {"Depression100", Depression, "100", "20.0", "100", "20.0", "0.0", Blue, Blue, Blue, 1},
    // The dew point stays: it keeps its first text and the colour of the layout.
    {"WarmerAir", AirTemperature, "25", "25.0", "74", "20", "5.0", Blue, Design, Blue, 0},
    {"AirBelowDewPoint", AirTemperature, "15", "15.0", "100", "15.0", "0.0", Blue, Blue, Blue, 1},
};

class DewPointTab : public testing::TestWithParam<DrivingCase> {};

TEST_P(DewPointTab, TheFieldChangedDrivesTheOthersOrTheTabResetsToSaturationWithOneAlarm) {
    const DrivingCase& expected = GetParam();
    Observer observer(coretest::DewPointPageLast());
    observer.TypeAndTab(expected.field, expected.typed);
    EXPECT_EQ(observer.TakeAlarms(), expected.alarms);
    EXPECT_EQ(observer.Text(AirTemperature), expected.airTemperature);
    EXPECT_EQ(observer.Text(RelativeHumidity), expected.relHum);
    EXPECT_EQ(observer.Text(DewPoint), expected.dewPoint);
    EXPECT_EQ(observer.Text(Depression), expected.depression);
    EXPECT_EQ(observer.InkOf(RelativeHumidity), expected.relHumInk);
    EXPECT_EQ(observer.InkOf(DewPoint), expected.dewPointInk);
    EXPECT_EQ(observer.InkOf(Depression), expected.depressionInk);
    // The air temperature keeps its own look.
    EXPECT_EQ(observer.InkOf(AirTemperature), Design);
    // The humidity tab is not touched.
    EXPECT_EQ(observer.calc.HumidityText(), "100");
    EXPECT_EQ(observer.calc.DewPointText(), "20.0");
}

INSTANTIATE_TEST_SUITE_P(Typed, DewPointTab, testing::ValuesIn(kDrivingCases),
                         coretest::CaseName());

// The coldest air: the dew point is written with six characters, one more than can be typed.
TEST(DewPointTab, ADewPointOfSixCharactersIsShownWholeWhileTypingKeepsToFive) {
    Observer observer(coretest::DewPointPageLast());
    observer.TypeAndTab(AirTemperature, "-90");
    observer.TakeAlarms();
    observer.TypeAndTab(RelativeHumidity, "5");
    EXPECT_EQ(observer.Text(DewPoint), "-104.1");
    EXPECT_EQ(observer.Text(Depression), "14.1");
    EXPECT_EQ(observer.TakeAlarms(), 0);
    // A sixth character typed is let through by the key filter but held back by the field's
    // limit, without the alarm.
    const calc::EditState full{"-100.", "", 5};
    const calc::Calculator::KeyResult typed = observer.calc.KeyTyped(DewPoint, '5', full);
    EXPECT_EQ(typed.verdict, calc::KeyVerdict::Accept);
    EXPECT_EQ(typed.effects.alarms, 0);
    EXPECT_TRUE(calc::ExceedsTypingLimit(DewPoint, '5', full));
}

// Everything of the dew-point tab that the window shows.
std::vector<std::string> Shown(const calc::Calculator& calc) {
    std::vector<std::string> shown = coretest::MeasureTexts(calc);
    for (Field field : {AirTemperature, DewPoint, Depression, RelativeHumidity, AirPressure}) {
        const calc::FieldState& state = calc.FieldOf(field);
        shown.push_back(state.text + (state.modified ? " marked" : "") + " ink " +
                        std::to_string(static_cast<int>(state.ink)));
    }
    return shown;
}

TEST(DewPointTab, APassWithNoFieldChangedChangesNothing) {
    for (const calc::StartChoices& choices :
         {coretest::DewPointPageLast(), coretest::ExpertView()}) {
        SCOPED_TRACE(choices.expertView ? "expert view" : "simple view");
        Observer observer(choices);
        observer.TypeAndTab(DewPoint, "15");
        const std::vector<std::string> before = Shown(observer.calc);
        EXPECT_EQ(observer.calc.IceBoxClicked(false).alarms, 0);
        EXPECT_EQ(Shown(observer.calc), before);
        // Leaving a field that was not typed into computes nothing either.
        EXPECT_EQ(observer.calc.LeaveField(Depression).alarms, 0);
        EXPECT_EQ(Shown(observer.calc), before);
    }
}

TEST(DewPointTab, APressureBelowTheVapourPressureIsRaisedToItInRedWithoutAnAlarm) {
    Observer observer(coretest::ExpertView());
    observer.TypeAndTab(AirTemperature, "30");
    observer.TypeAndTab(RelativeHumidity, "100");
    observer.TakeAlarms();
    observer.TypeAndTab(AirPressure, "30");
    EXPECT_EQ(observer.TakeAlarms(), 0);
    // The vapour pressure is 42.43 hPa; the pressure is kept as shown, a little below it, where
    // only the specific humidity has a value.
    EXPECT_EQ(observer.Text(AirPressure), "42.4");
    EXPECT_EQ(observer.InkOf(AirPressure), Red);
    EXPECT_EQ(observer.calc.MeasureText(Measure::VapourPressure), "42.43 ");
    EXPECT_EQ(observer.calc.MeasureText(Measure::SpecificHumidity), "1001  ");
    for (Measure ratio : {Measure::MixingRatio, Measure::MolarMixingRatio, Measure::MoleFraction}) {
        EXPECT_EQ(observer.calc.MeasureText(ratio), "XXXXXXX");
    }

    observer.TypeAndTab(AirPressure, "1000");
    EXPECT_EQ(observer.Text(AirPressure), "1000.0");
    EXPECT_EQ(observer.InkOf(AirPressure), Blue);
    EXPECT_NE(observer.calc.MeasureText(Measure::MixingRatio), "XXXXXXX");
    EXPECT_EQ(observer.TakeAlarms(), 0);
}

TEST(DewPointTab, AChangedPressureAloneRecomputesTheRatiosButConvertsNothing) {
    Observer observer(coretest::ExpertView());
    observer.TypeAndTab(DewPoint, "15");
    ASSERT_EQ(observer.Text(RelativeHumidity), "72.9");
    ASSERT_EQ(observer.calc.MeasureText(Measure::SpecificHumidity), "10.67 ");
    observer.TypeAndTab(AirPressure, "500");
    EXPECT_EQ(observer.calc.MeasureText(Measure::SpecificHumidity), "21.47 ");
    EXPECT_EQ(observer.calc.MeasureText(Measure::MixingRatio), "21.94 ");
    EXPECT_EQ(observer.calc.MeasureText(Measure::MoleFraction), "34.07 ");
    EXPECT_EQ(observer.calc.MeasureText(Measure::MolarMixingRatio), "35.28 ");
    EXPECT_EQ(observer.Text(RelativeHumidity), "72.9");
    EXPECT_EQ(observer.Text(DewPoint), "15.0");
    // The dew point typed keeps the look of the driving field.
    EXPECT_EQ(observer.InkOf(DewPoint), Navy);
}

// Ei, DEi, ice saturation, frost point, humidity over ice: computed at 0 degC and below only.
struct IceMeasuresCase {
    const char* name;
    const char* airTemperature;
    const char* depression;
    std::vector<std::string> iceMeasures;
};

void PrintTo(const IceMeasuresCase& c, std::ostream* out) {
    *out << c.name;
}

const IceMeasuresCase kIceMeasuresCases[] = {
    {"JustAboveZero", "0.1", "3", {"XXXX", "XXXX", "XXX", "XXXX", "XXX"}},
    {"AtZero", "0", "3", {"6.106 ", "1.209 ", "100", "-2.656", "80.2"}},
    {"AtMinusFive", "-5", "5", {"4.014 ", "1.153 ", "95.3", "-8.905", "71.3"}},
    // Air saturated over water is supersaturated over ice: it has no frost point.
    {"SaturatedAtMinusTwenty", "-20", "0", {"1.032 ", "-0.2222", "82.3", "XXXXX", "122"}},
};

class ExpertView : public testing::TestWithParam<IceMeasuresCase> {};

TEST_P(ExpertView, TheIceMeasuresAreComputedAtZeroAndBelowOnly) {
    const IceMeasuresCase& expected = GetParam();
    Observer observer(coretest::ExpertView());
    observer.TypeAndTab(AirTemperature, expected.airTemperature);
    observer.TypeAndTab(Depression, expected.depression);
    const std::vector<std::string> measures = coretest::MeasureTexts(observer.calc);
    EXPECT_EQ(std::vector<std::string>(measures.begin() + 8, measures.end()), expected.iceMeasures);
}

INSTANTIATE_TEST_SUITE_P(AirTemperatures, ExpertView, testing::ValuesIn(kIceMeasuresCases),
                         coretest::CaseName());

// Four significant digits padded with blanks on the right to six characters, a longer number not
// cut, the ice humidities in three digits without padding, or a row of X.
TEST(ExpertView, EveryMeasureKeepsItsLabelFormat) {
    for (const char* air : {"-40", "-5", "0", "0.1", "15", "45"}) {
        for (const char* depression : {"0", "3", "20"}) {
            SCOPED_TRACE(testing::Message() << air << " degC, depression " << depression);
            Observer observer(coretest::ExpertView());
            observer.TypeAndTab(AirTemperature, air);
            observer.TypeAndTab(Depression, depression);
            for (const calc::MeasureInfo& info : calc::kMeasures) {
                SCOPED_TRACE(info.columnName);
                const std::string& text = observer.calc.MeasureText(info.measure);
                ASSERT_FALSE(text.empty());
                if (text.find_first_not_of('X') == std::string::npos) {
                    continue;
                }
                const std::string number = text.substr(0, text.find(' '));
                EXPECT_TRUE(numtext::ParseNumber(number).has_value());
                const bool percent = info.measure == Measure::IceSaturation ||
                                     info.measure == Measure::RelativeHumidityOverIce;
                if (percent) {
                    EXPECT_EQ(text, number);
                } else {
                    EXPECT_EQ(text, number.size() < 6 ? number + std::string(6 - number.size(), ' ')
                                                      : number);
                }
            }
        }
    }
}

} // namespace
