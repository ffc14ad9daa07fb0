// The humidity tab without the window: the worked readings through the pure calculation with
// their reasons, what a calculation does to the tab in the window's model (colours, the ice box,
// the alarm), the ice box, the ventilation, and what the tab hands over to the dew-point tab.
#include "tests/calculator/observer.h"

#include <gtest/gtest.h>

namespace {

using calc::Field;
using calc::Ink;
using coretest::Observer;
using physics::Ventilation;
using enum calc::Field;
using enum calc::Ink;
using enum physics::Ventilation;

struct Readings {
    const char* dry;
    const char* wet;
    const char* pressure = "1000";
    Ventilation ventilation = Aspirated;
};

// The ice box as the window shows it.
struct IceShown {
    bool checked;
    bool enabled;
};
constexpr IceShown kNoIce{false, false};    // too warm for ice
constexpr IceShown kAlwaysIce{true, false}; // too cold for water
constexpr IceShown kIceChosen{true, true};  // the observer may untick it

// ---- The humidity tab's calculation, as a function of the readings

struct WorkedCase {
    const char* name;
    calc::PsychrometerReading reading;
    const char* humidity;
    const char* dewPoint;
    double wetBulb; // the reading the tab goes on with (the field shows it after a reset)
    IceShown ice;
    std::vector<std::string> reasons;
};

// A case shows as its name in messages and in the list of tests.
void PrintTo(const WorkedCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<std::string> kNone;
const std::vector<std::string> kReset{"HumidityOutsideAccepted"};

const WorkedCase kWorkedCases[] = {
    {"Aspirated", {20, 15, 1000, Aspirated, false}, " 59", "11.8", 15, kNoIce, kNone},
    {"Station", {20, 15, 1000, Station, false}, " 56", "11.0", 15, kNoIce, kNone},
    {"Pressure800", {20, 15, 800, Aspirated, false}, " 61", "12.3", 15, kNoIce, kNone},
    // Saturated air shows the dry-bulb reading as its dew point.
    {"WetAboveDry", {20, 21, 1000, Aspirated, false}, "100", "20.0", 20, kNoIce, kReset},
    // A wet-bulb reading more than 1 above the dry bulb is taken as dry + 1 first.
    {"WetFarAboveDry", {20, 25, 1000, Aspirated, false}, "100", "20.0", 20, kNoIce, kReset},
    // The formula gives a negative humidity.
    {"WetFarBelowDry", {30, 10, 1000, Aspirated, false}, "100", "30.0", 30, kNoIce, kReset},
    // Deep frost ices the wet bulb, declared or not.
    {"HardFrost",
     {-15, -15, 1000, Aspirated, false},
     " 86",
     "-16.8",
     -15,
     kAlwaysIce,
     {"IceForced"}},
    {"HardFrostDeclared",
     {-15, -15, 1000, Aspirated, true},
     " 86",
     "-16.8",
     -15,
     kAlwaysIce,
     kNone},
    // Ice declared where the wet bulb is above freezing: the water formula, as without it.
    {"IceOnAWarmBulb", {3, 1, 1000, Aspirated, true}, " 69", "-2.1", 1, kNoIce, {"IceNotAllowed"}},
    // A wet-bulb reading typed without its minus: the water formula gives far above 100 %, the
    // reset takes saturation over ice and leaves the choice to the observer.
    {"LostMinus", {-0.5, 0.4, 1000, Aspirated, false}, "100", "-0.5", -0.5, kIceChosen, kReset},
    {"NoIceAtSix", {6, 5, 1000, Aspirated, false}, " 86", "3.8", 5, kNoIce, kNone},
    // The dew point of 63 % at 6.5 degC is a little below 0 and is shown without a minus.
    {"DewPointJustBelowZero", {6.5, 3.7, 1000, Aspirated, false}, " 63", "0.0", 3.7, kNoIce, kNone},
};

class PsychrometerReading : public testing::TestWithParam<WorkedCase> {};

TEST_P(PsychrometerReading, GivesTheHumidityAndDewPointShownOrResetsToSaturationWithItsReasons) {
    const WorkedCase& expected = GetParam();
    const calc::PsychrometerResult result = calc::EvaluatePsychrometerReading(expected.reading);
    EXPECT_EQ(result.humidityText, expected.humidity);
    EXPECT_EQ(result.dewPointText, expected.dewPoint);
    EXPECT_DOUBLE_EQ(result.wetBulb, expected.wetBulb);
    EXPECT_EQ(result.ice.checked, expected.ice.checked);
    EXPECT_EQ(result.ice.enabled, expected.ice.enabled);
    EXPECT_EQ(coretest::ReasonNames(result.reasons), expected.reasons);
}

INSTANTIATE_TEST_SUITE_P(WorkedCases, PsychrometerReading, testing::ValuesIn(kWorkedCases),
                         coretest::CaseName());

// ---- The tab in the window's model: what a calculation does to the fields and the alarm

// Chooses the ventilation, types the dry-bulb reading and the pressure, each left by Tab, then
// types the wet-bulb reading; the caller leaves that field.
void Enter(Observer& observer, const Readings& readings) {
    observer.ChooseVentilation(readings.ventilation);
    observer.TypeAndTab(DryBulb, readings.dry);
    observer.TypeAndTab(Pressure, readings.pressure);
    observer.Type(WetBulb, readings.wet);
}

struct WidgetCase {
    const char* name;
    Readings readings;
    const char* humidity;
    const char* wet; // the wet-bulb field afterwards
    Ink wetInk;
    IceShown ice;
    Ink captionInk; // the humidity caption
    int alarms;     // when the wet-bulb field is left
};

void PrintTo(const WidgetCase& c, std::ostream* out) {
    *out << c.name;
}

// One reading for each way a calculation changes the tab: a result (the typed reading rewritten
// in its format, black), a reset (the dry-bulb reading in red, one alarm), deep frost (the box
// ticked and locked, the caption teal) and a reset that leaves the ice to the observer.
const WidgetCase kWidgetCases[] = {
    {"AResult", {"20", "15"}, " 59", "15.0", Black, kNoIce, WindowText, 0},
    {"AReset", {"20", "21"}, "100", "20.0", Red, kNoIce, WindowText, 1},
    {"HardFrost", {"-15", "-15"}, " 86", "-15.0", Black, kAlwaysIce, Teal, 0},
    {"LostMinus", {"-0.5", "0.4"}, "100", "-0.5", Red, kIceChosen, WindowText, 1},
};

class HumidityTab : public testing::TestWithParam<WidgetCase> {};

TEST_P(HumidityTab, LeavingTheWetBulbShowsTheResultOrTheResetInItsColours) {
    const WidgetCase& expected = GetParam();
    Observer observer;
    Enter(observer, expected.readings);
    observer.TakeAlarms();
    observer.Tab();
    EXPECT_EQ(observer.calc.HumidityText(), expected.humidity);
    EXPECT_EQ(observer.Text(WetBulb), expected.wet);
    EXPECT_EQ(observer.InkOf(WetBulb), expected.wetInk);
    EXPECT_EQ(observer.calc.IceBox().checked, expected.ice.checked);
    EXPECT_EQ(observer.calc.IceBox().enabled, expected.ice.enabled);
    EXPECT_EQ(observer.calc.HumidityCaptionInk(), expected.captionInk);
    EXPECT_EQ(observer.TakeAlarms(), expected.alarms);
}

INSTANTIATE_TEST_SUITE_P(Effects, HumidityTab, testing::ValuesIn(kWidgetCases),
                         coretest::CaseName());

TEST(HumidityTab, EnterComputesTheReadingTypedOnceAndASecondEnterNothingMore) {
    Observer observer;
    Enter(observer, {"-0.5", "0.4"});
    observer.TakeAlarms();
    observer.Enter();
    EXPECT_EQ(observer.calc.HumidityText(), "100");
    EXPECT_EQ(observer.Text(WetBulb), "-0.5");
    EXPECT_EQ(observer.TakeAlarms(), 1);
    // The field now holds the text the calculator wrote: nothing is computed again.
    observer.Enter();
    EXPECT_EQ(observer.TakeAlarms(), 0);
}

// ---- The hand-over to the dew-point tab

// The dew-point tab takes over the dry-bulb reading as its air temperature and the humidity
// shown, and derives from that humidity the dew point that the humidity tab shows.
struct HandOverCase {
    const char* name;
    double dry;
    const char* humidityText; // as the humidity tab shows it
    bool expertView;
    const char* relHum;
    const char* dewPoint;
    const char* depression;
};

void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << c.name;
}

const HandOverCase kHandOverCases[] = {
    {"Aspirated20And15", 20, " 59", false, "59", "11.8", "8.2"},
    {"InTheExpertView", 20, " 59", true, "59.0", "11.8", "8.2"},
    {"Saturated", 20, "100", false, "100", "20.0", "0.0"},
    {"SaturatedOverIce", -0.5, "100", false, "100", "-0.5", "0.0"},
    {"HardFrost", -15, " 86", false, "86", "-16.8", "1.8"},
    {"ADewPointJustBelowZero", 6.5, " 63", false, "63", "0.0", "6.5"},
};

class HandOver : public testing::TestWithParam<HandOverCase> {};

TEST_P(HandOver, TheDewPointTabConvertsTheHumidityShownAtTheDryBulbReading) {
    const HandOverCase& expected = GetParam();
    const calc::DewPointResult result = calc::HandOverToDewPointTab(
        expected.dry, expected.humidityText,
        expected.expertView ? std::optional<double>(1000) : std::nullopt);
    EXPECT_DOUBLE_EQ(result.airTemperature.value, expected.dry);
    EXPECT_EQ(result.relativeHumidity.text, expected.relHum);
    EXPECT_FALSE(result.relativeHumidity.rewritten); // the humidity drives
    EXPECT_EQ(result.dewPoint.text, expected.dewPoint);
    EXPECT_EQ(result.depression.text, expected.depression);
    EXPECT_TRUE(result.dewPoint.rewritten && result.depression.rewritten);
    // No humidity the humidity tab shows is refused by the dew-point tab.
    EXPECT_EQ(result.reset, std::nullopt);
    EXPECT_EQ(result.measures.has_value(), expected.expertView);
}

INSTANTIATE_TEST_SUITE_P(Readings, HandOver, testing::ValuesIn(kHandOverCases),
                         coretest::CaseName());

TEST(HandOver, TheDewPointTabTakesTheTextsWithTheHumidityDrivingAndNoAlarmOfItsOwn) {
    Observer observer;
    Enter(observer, {"20", "25"}); // reset on the humidity tab: one alarm
    observer.TakeAlarms();
    observer.Tab();
    EXPECT_EQ(observer.TakeAlarms(), 1);
    EXPECT_EQ(observer.Text(AirTemperature), "20.0");
    EXPECT_FALSE(observer.calc.FieldOf(AirTemperature).modified);
    EXPECT_EQ(observer.Text(RelativeHumidity), "100");
    EXPECT_TRUE(observer.calc.FieldOf(RelativeHumidity).modified);
    EXPECT_EQ(observer.Text(DewPoint), "20.0");
    EXPECT_EQ(observer.Text(Depression), "0.0");
    EXPECT_EQ(observer.InkOf(RelativeHumidity), Navy);
    EXPECT_EQ(observer.InkOf(DewPoint), Blue);
    EXPECT_EQ(observer.InkOf(Depression), Blue);
    EXPECT_EQ(observer.InkOf(AirTemperature), Design);
}

// Over the whole range of readings, with either instrument, the window's model shows what the
// pure conversions give: the humidity tab's results, and on the dew-point tab the hand-over's;
// the dew-point tab shows the humidity tab's dew point, and the only alarm is the humidity tab's
// own reset.
TEST(HandOver, OverTheWholeRangeOfReadingsTheModelShowsThePureConversionsWithoutAnExtraAlarm) {
    constexpr int kTenthsStep = 5; // every half degree
    for (Ventilation ventilation : {Aspirated, Station}) {
        for (int dry = -200; dry <= 495; dry += kTenthsStep) {
            for (int wet = -400; wet <= dry + 20; wet += kTenthsStep) {
                calc::StartChoices choices;
                choices.ventilation = ventilation;
                calc::Calculator calc;
                calc.Start(choices);
                calc.FieldEdited(DryBulb, std::to_string(dry / 10.0));
                calc.FieldEdited(WetBulb, std::to_string(wet / 10.0));
                const int alarms = calc.LeaveField(WetBulb).alarms;
                SCOPED_TRACE(testing::Message() << dry / 10.0 << "/" << wet / 10.0);
                const calc::PsychrometerResult pure = calc::EvaluatePsychrometerReading(
                    {dry / 10.0, wet / 10.0, 1000, ventilation, false});
                ASSERT_EQ(calc.HumidityText(), pure.humidityText);
                ASSERT_EQ(calc.DewPointText(), pure.dewPointText);
                const calc::DewPointResult handedOver =
                    calc::HandOverToDewPointTab(dry / 10.0, pure.humidityText, std::nullopt);
                ASSERT_EQ(calc.FieldOf(RelativeHumidity).text, handedOver.relativeHumidity.text);
                ASSERT_EQ(calc.FieldOf(DewPoint).text, handedOver.dewPoint.text);
                ASSERT_EQ(calc.FieldOf(Depression).text, handedOver.depression.text);
                ASSERT_EQ(calc.FieldOf(DewPoint).text, calc.DewPointText());
                ASSERT_EQ(alarms, calc.FieldOf(WetBulb).ink == Red ? 1 : 0);
            }
        }
    }
}

// The dew point left on the dew-point tab belongs to the air temperature typed there before; the
// humidity handed over must not be refused against it.
TEST(HandOver, ADewPointLeftFromAFormerAirTemperatureDoesNotUndoTheHumidity) {
    Observer observer(coretest::DewPointPageLast());
    observer.TypeAndTab(AirTemperature, "30");
    observer.TypeAndTab(DewPoint, "25");
    ASSERT_EQ(observer.TakeAlarms(), 0);
    observer.ClickTab(calc::Page::Psychrometer);
    // The tab still reads 20 degC and 1000 hPa: the wet-bulb reading alone makes the first
    // calculation since the dew point 25 was typed.
    observer.Type(WetBulb, "15");
    observer.Enter();
    EXPECT_EQ(observer.calc.HumidityText(), " 59");
    EXPECT_EQ(observer.calc.DewPointText(), "11.8");
    EXPECT_EQ(observer.Text(AirTemperature), "20");
    EXPECT_EQ(observer.Text(RelativeHumidity), "59");
    EXPECT_EQ(observer.Text(DewPoint), "11.8");
    EXPECT_EQ(observer.Text(Depression), "8.2");
    EXPECT_EQ(observer.TakeAlarms(), 0);
}

// The ice box in the zone where the observer chooses: each click recomputes, and declaring the
// unlikely state warns once.
struct IceClickCase {
    const char* name;
    Readings readings;
    bool checkedBefore;
    Ink boxInk; // teal above freezing, blue at and below
    const char* humidityAfterClick[2];
    int alarmsOfClick[2];
};

void PrintTo(const IceClickCase& c, std::ostream* out) {
    *out << c.name;
}

const IceClickCase kIceClickCases[] = {
    // Ice at 3 degC is possible but unlikely: ice 57 %, water 54 %.
    {"IceAtThreeDegrees", {"3", "0"}, false, Teal, {" 57", " 54"}, {1, 0}},
    // The reset on the way ticked the box; water at -5 degC is unlikely: water 77 %, ice 74 %.
    {"WaterAtMinusFive", {"-5", "-6"}, true, Blue, {" 77", " 74"}, {1, 0}},
};

class IceBox : public testing::TestWithParam<IceClickCase> {};

TEST_P(IceBox, DeclaringTheUnlikelyStateWarnsOnceAndEachClickRecomputes) {
    const IceClickCase& expected = GetParam();
    Observer observer;
    Enter(observer, expected.readings);
    observer.Tab();
    ASSERT_TRUE(observer.calc.IceBox().enabled);
    ASSERT_EQ(observer.calc.IceBox().checked, expected.checkedBefore);
    observer.TakeAlarms();
    bool checked = expected.checkedBefore;
    for (int click = 0; click < 2; ++click) {
        SCOPED_TRACE(click);
        observer.ClickIceBox();
        checked = !checked;
        EXPECT_EQ(observer.calc.IceBox().checked, checked);
        EXPECT_TRUE(observer.calc.IceBox().enabled);
        EXPECT_EQ(observer.calc.HumidityText(), expected.humidityAfterClick[click]);
        EXPECT_EQ(observer.TakeAlarms(), expected.alarmsOfClick[click]);
        EXPECT_EQ(observer.calc.IceBox().bold, checked);
        EXPECT_EQ(observer.calc.IceBox().ink, expected.boxInk);
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, IceBox, testing::ValuesIn(kIceClickCases), coretest::CaseName());

struct IceJudgement {
    bool nowChecked;
    double dry;
    double wet;
    bool warning;
    bool refused;
};

TEST(IceBox, AClickIsAllowedWarnedOrRefusedByTheReadings) {
    const IceJudgement cases[] = {
        {true, 0.0, 0.0, false, false},     // ice at freezing: nothing to say
        {true, 3.0, 0.0, true, false},      // ice above freezing: unlikely
        {true, 5.9, 0.0, true, false},      // the warmest reading that may be iced
        {true, 6.0, 0.0, true, true},       // too warm for ice
        {true, 3.0, 0.1, true, true},       // the wet bulb is above freezing
        {false, 3.0, 0.0, false, false},    // water above freezing
        {false, 0.0, -1.0, true, false},    // water at freezing: unlikely
        {false, -5.0, -6.0, true, false},   // water in frost: unlikely
        {false, -10.0, -11.0, true, false}, // the coldest reading that may be water
        {false, -10.1, -11.0, true, true},  // always iced
    };
    for (const IceJudgement& expected : cases) {
        SCOPED_TRACE(testing::Message() << "checked " << expected.nowChecked << " at "
                                        << expected.dry << "/" << expected.wet);
        const calc::IceClickVerdict verdict =
            calc::JudgeIceClick(expected.nowChecked, expected.dry, expected.wet);
        EXPECT_EQ(verdict.warning, expected.warning);
        EXPECT_EQ(verdict.refused, expected.refused);
    }
}

// Where the readings decide, the box is disabled; a click that reaches the calculator all the
// same puts the box back as it was and computes nothing.
TEST(IceBox, ARefusedClickRestoresTheBoxAndKeepsTheResults) {
    const struct {
        Readings readings;
        bool checked; // decided by the readings
        const char* humidity;
    } cases[] = {{{"20", "15"}, false, " 59"}, {{"-15", "-15"}, true, " 86"}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.readings.dry);
        Observer observer;
        Enter(observer, expected.readings);
        observer.Tab();
        ASSERT_FALSE(observer.calc.IceBox().enabled);
        const std::string dewPoint = observer.calc.DewPointText();
        observer.calc.IceBoxClicked(!expected.checked);
        EXPECT_EQ(observer.calc.IceBox().checked, expected.checked);
        EXPECT_FALSE(observer.calc.IceBox().enabled);
        EXPECT_EQ(observer.calc.HumidityText(), expected.humidity);
        EXPECT_EQ(observer.calc.DewPointText(), dewPoint);
    }
}

TEST(Ventilation, ChoosingTheOtherInstrumentWarnsOnceAndRecomputesAfterTheWarning) {
    Observer observer;
    observer.TypeAndTab(WetBulb, "15");
    ASSERT_EQ(observer.calc.HumidityText(), " 59");
    observer.TakeAlarms();

    const calc::Effects chosen = observer.calc.VentilationChosen(Station);
    EXPECT_EQ(chosen.alarms, 1);
    EXPECT_TRUE(chosen.ventilationWarningDue);
    // Nothing is recomputed while the warning is open.
    EXPECT_EQ(observer.calc.HumidityText(), " 59");
    const calc::Effects closed = observer.calc.VentilationWarningClosed();
    EXPECT_EQ(closed.alarms, 0);
    EXPECT_FALSE(closed.ventilationWarningDue);
    EXPECT_EQ(observer.calc.Ventilation(), Station);
    EXPECT_EQ(observer.calc.HumidityText(), " 56");
    EXPECT_EQ(observer.calc.DewPointText(), "11.0");

    // The instrument already chosen: no alarm, no warning.
    const calc::Effects again = observer.calc.VentilationChosen(Station);
    EXPECT_EQ(again.alarms, 0);
    EXPECT_FALSE(again.ventilationWarningDue);

    EXPECT_TRUE(observer.ChooseVentilation(Aspirated));
    EXPECT_EQ(observer.TakeAlarms(), 1);
    EXPECT_EQ(observer.calc.HumidityText(), " 59");
}

} // namespace
