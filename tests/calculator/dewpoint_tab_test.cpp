// The dew-point tab without the window: the conversion and the measures as pure functions with
// their reasons, and in the window's model the colours, the marks and the alarm of a pass.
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

// ---- The conversion, as a function of the values

struct ConversionCase {
    const char* name;
    double air;
    Field driver;
    double value;
    bool expertView;
    const char* relHum;
    const char* dewPoint;
    const char* depression;
    std::vector<std::string> reasons;
};

// A case shows as its name in messages and in the list of tests.
void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<std::string> kNone;

const ConversionCase kConversionCases[] = {
    {"Humidity100", 20, RelativeHumidity, 100, false, "100", "20.0", "0.0", kNone},
    {"Humidity50", 20, RelativeHumidity, 50, false, "50", "9.3", "10.7", kNone},
    // The dew point tells which humidity was converted: 56.4 % at 20 degC gives 11.1.
    {"HumidityWithItsDecimal", 20, RelativeHumidity, 56.4, true, "56.4", "11.1", "8.9", kNone},
    {"DewPoint15", 20, DewPoint, 15, false, "73", "15.0", "5.0", kNone},
    {"DewPoint15WithTheDecimal", 20, DewPoint, 15, true, "72.9", "15.0", "5.0", kNone},
    {"DewPointAboveTheAir", 20, DewPoint, 25, false, "100", "20.0", "0.0", {"DewPointAboveAir"}},
    {"Depression5", 20, Depression, 5, false, "73", "15.0", "5.0", kNone},
    // A dew point of -80 gives far less than half a percent.
    {"Depression100",
     20,
     Depression,
     100,
     false,
     "100",
     "20.0",
     "0.0",
     {"HumidityOutsideAccepted"}},
    // At -90 degC the dew point of 5 % takes six characters.
    {"TheColdestAir", -90, RelativeHumidity, 5, false, "5", "-104.1", "14.1", kNone},
};

class DewPointConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(DewPointConversion, TheDrivingValueGivesTheOtherTwoOrASaturationResetWithItsReason) {
    const ConversionCase& expected = GetParam();
    const calc::DewPointResult result =
        calc::ConvertDewPoint(expected.air, expected.driver, expected.value,
                              expected.expertView ? std::optional<double>(1000) : std::nullopt);
    EXPECT_EQ(result.relativeHumidity.text, expected.relHum);
    EXPECT_EQ(result.dewPoint.text, expected.dewPoint);
    EXPECT_EQ(result.depression.text, expected.depression);
    EXPECT_EQ(coretest::ReasonNames(result.AllReasons()), expected.reasons);
    // The values are the numbers shown.
    EXPECT_DOUBLE_EQ(result.dewPoint.value, std::stod(expected.dewPoint));
    EXPECT_DOUBLE_EQ(result.relativeHumidity.value, std::stod(expected.relHum));
    EXPECT_EQ(result.airTemperature.text, calc::FieldText(AirTemperature, expected.air, false));
    EXPECT_FALSE(result.airTemperature.rewritten);
}

INSTANTIATE_TEST_SUITE_P(Readings, DewPointConversion, testing::ValuesIn(kConversionCases),
                         coretest::CaseName());

// Whatever the tab held before, a conversion gives the same: the former values do not reach it.
TEST(DewPointConversion, TheTabsFormerValuesDoNotReachTheResult) {
    const calc::DewPointTabValues former[] = {
        {20, 20, 0, 100}, {30, 25, 5, 74}, {-40, -45, 5, 57}, {20, -100, 120, 1}};
    for (Field driver : {DewPoint, Depression, RelativeHumidity}) {
        const double value = driver == RelativeHumidity ? 40 : driver == DewPoint ? 3 : 7;
        const calc::DewPointResult typed = calc::ConvertDewPoint(10, driver, value, 500);
        for (const calc::DewPointTabValues& before : former) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(driver) << " after "
                                            << before.airTemperature << "/" << before.dewPoint);
            // The air temperature typed and left, then the driving field.
            calc::DewPointTabValues values = before;
            values.airTemperature = 10;
            const calc::DewPointResult air =
                calc::ConvertDewPointTab(values, AirTemperature, false, true);
            values = {10, air.dewPoint.value, air.depression.value, air.relativeHumidity.value};
            (driver == DewPoint     ? values.dewPoint
             : driver == Depression ? values.depression
                                    : values.relativeHumidity) = value;
            const calc::DewPointResult result =
                calc::ConvertDewPointTab(values, driver, false, true);
            EXPECT_EQ(result.dewPoint.value, typed.dewPoint.value);
            EXPECT_EQ(result.depression.value, typed.depression.value);
            EXPECT_EQ(result.relativeHumidity.value, typed.relativeHumidity.value);
            EXPECT_EQ(result.reset, typed.reset);
        }
    }
}

TEST(DewPointConversion,
     TheAirTemperatureDrivingKeepsTheDewPointAndThePressureAloneConvertsNothing) {
    const calc::DewPointResult warmer =
        calc::ConvertDewPointTab({25, 20, 0, 100}, AirTemperature, false, false);
    EXPECT_FALSE(warmer.dewPoint.rewritten);
    EXPECT_DOUBLE_EQ(warmer.dewPoint.value, 20);
    EXPECT_EQ(warmer.dewPoint.text, ""); // the field keeps its text
    EXPECT_EQ(warmer.depression.text, "5.0");
    EXPECT_EQ(warmer.relativeHumidity.text, "74");
    EXPECT_EQ(warmer.reset, std::nullopt);

    const calc::DewPointResult colder =
        calc::ConvertDewPointTab({15, 20, 0, 100}, AirTemperature, false, false);
    EXPECT_EQ(colder.reset, calc::Reason::DewPointAboveAir);
    EXPECT_EQ(colder.dewPoint.text, "15.0");
    EXPECT_TRUE(colder.dewPoint.rewritten);

    const calc::DewPointResult pressureOnly =
        calc::ConvertDewPointTab({20, 15, 5, 73}, std::nullopt, false, false);
    EXPECT_FALSE(pressureOnly.dewPoint.rewritten || pressureOnly.depression.rewritten ||
                 pressureOnly.relativeHumidity.rewritten);
    EXPECT_EQ(pressureOnly.reset, std::nullopt);
}

// ---- The tab in the window's model: colours, marks and the alarm

struct DrivingCase {
    const char* name;
    Field field; // typed into and left by Tab
    const char* typed;
    const char* dewPoint;
    Ink relHumInk;
    Ink dewPointInk;
    Ink depressionInk;
    int alarms;
};

void PrintTo(const DrivingCase& c, std::ostream* out) {
    *out << c.name;
}

// The tab opens with the air temperature 20 and the dew point 20. One case for each way a pass
// colours the tab: the field typed drives in navy and the computed ones turn blue; a reset turns
// all three blue with the alarm; the air temperature drives in its own look and leaves the dew
// point as it was.
const DrivingCase kDrivingCases[] = {
    {"Humidity50", RelativeHumidity, "50", "9.3", Navy, Blue, Blue, 0},
    {"DewPoint15", DewPoint, "15", "15.0", Blue, Navy, Blue, 0},
    {"Depression5", Depression, "5", "15.0", Blue, Blue, Navy, 0},
    {"DewPointAboveTheAir", DewPoint, "25", "20.0", Blue, Blue, Blue, 1},
    {"WarmerAir", AirTemperature, "25", "20", Blue, Design, Blue, 0},
};

class DewPointTab : public testing::TestWithParam<DrivingCase> {};

TEST_P(DewPointTab, TheFieldChangedDrivesTheOthersInTheirColoursOrTheTabResetsWithOneAlarm) {
    const DrivingCase& expected = GetParam();
    Observer observer(coretest::DewPointPageLast());
    observer.TypeAndTab(expected.field, expected.typed);
    EXPECT_EQ(observer.TakeAlarms(), expected.alarms);
    EXPECT_EQ(observer.Text(DewPoint), expected.dewPoint);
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
        // A click on the ice box runs the pass of the page in view: on the dew-point page, with
        // no field changed, it changes nothing.
        EXPECT_EQ(observer.calc.IceBoxClicked(false).alarms, 0);
        EXPECT_EQ(Shown(observer.calc), before);
        // Leaving a field that was not typed into computes nothing either.
        EXPECT_EQ(observer.calc.LeaveField(Depression).alarms, 0);
        EXPECT_EQ(Shown(observer.calc), before);
    }
}

// The vapour pressure of saturated air at 30 degC is 42.43 hPa; the pressure is raised to it as
// its field shows it, a little below it, where only the specific humidity has a value.
TEST(Measures, APressureBelowTheVapourPressureIsRaisedToItAndTheRatiosThatNeedMoreShowX) {
    const calc::DewPointResult result = calc::ConvertDewPoint(30, RelativeHumidity, 100, 30);
    ASSERT_TRUE(result.measures.has_value());
    const calc::MeasureResults& measures = *result.measures;
    EXPECT_TRUE(measures.pressureRaised);
    EXPECT_DOUBLE_EQ(measures.airPressure, 42.4);
    EXPECT_EQ(coretest::ReasonNames(result.AllReasons()),
              std::vector<std::string>{"PressureRaised"});
    EXPECT_EQ(measures.texts[calc::IndexOf(Measure::VapourPressure)], "42.43 ");
    EXPECT_EQ(measures.texts[calc::IndexOf(Measure::SpecificHumidity)], "1001  ");
    for (Measure ratio : {Measure::MixingRatio, Measure::MolarMixingRatio, Measure::MoleFraction}) {
        EXPECT_EQ(measures.texts[calc::IndexOf(ratio)], "XXXXXXX");
        EXPECT_FALSE(measures.values[calc::IndexOf(ratio)].has_value());
    }
    const calc::DewPointResult atTheGround = calc::ConvertDewPoint(30, RelativeHumidity, 100, 1000);
    EXPECT_FALSE(atTheGround.measures->pressureRaised);
    EXPECT_TRUE(atTheGround.AllReasons().Empty());
    EXPECT_NE(atTheGround.measures->texts[calc::IndexOf(Measure::MixingRatio)], "XXXXXXX");
}

TEST(DewPointTab, APressureBelowTheVapourPressureIsRaisedToItInRedWithoutAnAlarm) {
    Observer observer(coretest::ExpertView());
    observer.TypeAndTab(AirTemperature, "30");
    observer.TypeAndTab(RelativeHumidity, "100");
    observer.TakeAlarms();
    observer.TypeAndTab(AirPressure, "30");
    EXPECT_EQ(observer.TakeAlarms(), 0);
    EXPECT_EQ(observer.Text(AirPressure), "42.4");
    EXPECT_EQ(observer.InkOf(AirPressure), Red);
    EXPECT_EQ(observer.calc.MeasureText(Measure::MixingRatio), "XXXXXXX");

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

class IceMeasures : public testing::TestWithParam<IceMeasuresCase> {};

TEST_P(IceMeasures, AreComputedAtZeroAndBelowOnly) {
    const IceMeasuresCase& expected = GetParam();
    const calc::DewPointResult result = calc::ConvertDewPoint(
        std::stod(expected.airTemperature), Depression, std::stod(expected.depression), 1000);
    const calc::MeasureTexts& texts = result.measures->texts;
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 8, texts.end()), expected.iceMeasures);
    for (std::size_t i = 8; i < calc::kMeasureCount; ++i) {
        // A row of X has no number behind it.
        EXPECT_EQ(result.measures->values[i].has_value(), texts[i].find_first_not_of('X') == 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AirTemperatures, IceMeasures, testing::ValuesIn(kIceMeasuresCases),
                         coretest::CaseName());

// Four significant digits padded with blanks on the right to six characters, a longer number not
// cut, the ice humidities in three digits without padding, or a row of X.
TEST(Measures, EveryMeasureKeepsItsLabelFormat) {
    for (double air : {-40.0, -5.0, 0.0, 0.1, 15.0, 45.0}) {
        for (double depression : {0.0, 3.0, 20.0}) {
            SCOPED_TRACE(testing::Message() << air << " degC, depression " << depression);
            const calc::DewPointResult result =
                calc::ConvertDewPoint(air, Depression, depression, 1000);
            for (const calc::MeasureInfo& info : calc::kMeasures) {
                SCOPED_TRACE(info.columnName);
                const std::string& text = result.measures->texts[calc::IndexOf(info.measure)];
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

// The window's model shows the measures of its values in the expert view.
TEST(ExpertView, TheMeasureLabelsShowTheMeasuresOfTheTabsValues) {
    Observer observer(coretest::ExpertView());
    observer.TypeAndTab(AirTemperature, "-5");
    observer.TypeAndTab(Depression, "5");
    const calc::DewPointResult pure = calc::ConvertDewPoint(-5, Depression, 5, 1000);
    EXPECT_EQ(coretest::MeasureTexts(observer.calc),
              std::vector<std::string>(pure.measures->texts.begin(), pure.measures->texts.end()));
}

} // namespace
