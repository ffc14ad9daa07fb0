// The humidity tab's dry-bulb reading waits for its partner, without the window: typed and left
// into the wet-bulb field or the pressure it computes nothing until the observer leaves a changed
// field of the tab or leaves the tab's fields any other way; and a refused entry whose previous
// value comes back stays red until the observer types into it again.
#include "tests/calc/observer.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using calc::Field;
using calc::Ink;
using coretest::Observer;
using physics::Ventilation;
using enum calc::Field;
using enum calc::Ink;

calc::StartChoices StationInstrument() {
    calc::StartChoices choices;
    choices.ventilation = Ventilation::Station;
    return choices;
}

// The observer at the station instrument with the previous observation, 15 and 14, computed; its
// start and that reading sounded no alarm that the test counts.
Observer AfterTheMorningReading() {
    Observer observer(StationInstrument());
    observer.Type(DryBulb, "15");
    observer.Type(WetBulb, "14");
    observer.Tab();
    EXPECT_EQ(observer.calc.HumidityText(), " 89");
    observer.TakeAlarms();
    return observer;
}

TEST(DryBulbWaits, TheEveningReadingTypedDryTabWetTabSoundsNoFalseAlarm) {
    Observer observer = AfterTheMorningReading();
    // 13.2 lies below the previous wet bulb, 14: computed now, that would be a reset.
    observer.Type(DryBulb, "13.2");
    observer.MoveTo(WetBulb);
    EXPECT_TRUE(observer.calc.DryBulbWaiting());
    EXPECT_EQ(observer.TakeAlarms(), 0);
    EXPECT_EQ(observer.calc.HumidityText(), " 89");
    EXPECT_EQ(observer.Text(WetBulb), "14.0");
    EXPECT_TRUE(observer.calc.FieldOf(DryBulb).modified);

    observer.Type(WetBulb, "12.1");
    observer.MoveTo(Pressure);
    EXPECT_EQ(observer.TakeAlarms(), 0);
    EXPECT_FALSE(observer.calc.DryBulbWaiting());
    EXPECT_FALSE(observer.calc.FieldOf(DryBulb).modified);
    EXPECT_EQ(observer.calc.HumidityText(), " 87");
    EXPECT_EQ(observer.calc.DewPointText(), "11.1");
    EXPECT_EQ(observer.Text(DryBulb), "13.2");
    EXPECT_EQ(observer.Text(WetBulb), "12.1");
    EXPECT_EQ(observer.InkOf(WetBulb), Black);
    // The dew-point tab took the pair over.
    EXPECT_EQ(observer.Text(AirTemperature), "13.2");
    EXPECT_EQ(observer.Text(RelativeHumidity), "87");
}

TEST(DryBulbWaits, AFrostyReadingFromAFreshStartIsComputedOverWaterAsTheToolComputesIt) {
    Observer observer(StationInstrument());
    observer.TakeAlarms(); // the stored station instrument's alarm at start
    observer.Type(DryBulb, "-5.3");
    observer.Type(WetBulb, "-6.1");
    observer.Tab();
    const calc::PsychrometerResult tool =
        calc::EvaluatePsychrometerReading({-5.3, -6.1, 1000, Ventilation::Station, false});
    EXPECT_EQ(observer.calc.HumidityText(), " 79");
    EXPECT_EQ(observer.calc.HumidityText(), tool.humidityText);
    EXPECT_EQ(observer.calc.DewPointText(), tool.dewPointText);
    EXPECT_FALSE(observer.calc.IceBox().checked);
    EXPECT_TRUE(observer.calc.IceBox().enabled);
    EXPECT_EQ(observer.TakeAlarms(), 0);
}

// Only the dry-bulb reading changed; the wet bulb is passed on unchanged. Whatever way the
// observer then leaves the tab's fields, the calculation of the dry bulb runs, and its reset
// sounds as it did when the dry-bulb field computed at once.
struct WayOut {
    const char* name;
    // What the observer does; returns the alarms it sounded.
    std::function<int(Observer&)> leave;
    int alarmsOfItsOwn; // a new ventilation sounds its own
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

const WayOut kWaysOut[] = {
    {"TabOnToAButton", [](Observer& o) { return o.Tab(), o.TakeAlarms(); }, 0},
    {"EnterInTheWetBulb", [](Observer& o) { return o.Enter(), o.TakeAlarms(); }, 0},
    {"ThroughThePressureToAButton",
     [](Observer& o) {
         o.MoveTo(Pressure);
         o.MoveTo(DryBulb);
         o.MoveTo(Pressure);
         o.Tab();
         return o.TakeAlarms();
     },
     0},
    // The window reports the focus leaving for a ventilation button; the model finishes the
    // waiting at the choice all the same, as a face without focus would make it.
    {"TheOtherVentilation",
     [](Observer& o) {
         const calc::Effects chosen = o.calc.VentilationChosen(Ventilation::Aspirated);
         return chosen.alarms + o.calc.VentilationWarningClosed().alarms;
     },
     1},
    {"TheVentilationAlreadyChosen",
     [](Observer& o) { return o.calc.VentilationChosen(Ventilation::Station).alarms; }, 0},
    {"TheOtherPage", [](Observer& o) { return o.ClickTab(calc::Page::DewPoint), o.TakeAlarms(); },
     0},
};

class WaitingDryBulb : public testing::TestWithParam<WayOut> {};

TEST_P(WaitingDryBulb, IsComputedByAnyWayOutOfTheTabsFieldsWithTheResetItsReadingsGive) {
    Observer observer = AfterTheMorningReading();
    observer.Type(DryBulb, "13.2");
    observer.MoveTo(WetBulb);
    ASSERT_EQ(observer.TakeAlarms(), 0);
    EXPECT_EQ(GetParam().leave(observer), 1 + GetParam().alarmsOfItsOwn);
    EXPECT_FALSE(observer.calc.DryBulbWaiting());
    EXPECT_FALSE(observer.calc.FieldOf(DryBulb).modified);
    // The reset put the dry-bulb reading into the wet bulb.
    EXPECT_EQ(observer.calc.HumidityText(), "100");
    EXPECT_EQ(observer.Text(WetBulb), "13.2");
    EXPECT_EQ(observer.Text(AirTemperature), "13.2");
}

INSTANTIATE_TEST_SUITE_P(WaysOut, WaitingDryBulb, testing::ValuesIn(kWaysOut),
                         coretest::CaseName());

TEST(DryBulbWaits, TheIceBoxIsJudgedAgainstTheWaitingReadingComputedFirst) {
    Observer observer;
    observer.Type(DryBulb, "3");
    observer.Type(WetBulb, "0");
    observer.Tab();
    ASSERT_TRUE(observer.calc.IceBox().enabled);
    observer.TakeAlarms();
    observer.Type(DryBulb, "0");
    observer.MoveTo(WetBulb);
    // Ice at 3.0 would be warned of; at 0.0, the reading now computed, it is not.
    EXPECT_EQ(observer.calc.IceBoxClicked(true).alarms, 0);
    EXPECT_TRUE(observer.calc.IceBox().checked);
    EXPECT_EQ(
        observer.calc.HumidityText(),
        calc::EvaluatePsychrometerReading({0, 0, 1000, Ventilation::Aspirated, true}).humidityText);
    EXPECT_FALSE(observer.calc.DryBulbWaiting());
}

TEST(DryBulbWaits, ALaterChangedFieldIsComputedWithItAndNothingIsComputedTwice) {
    Observer observer = AfterTheMorningReading();
    observer.Type(DryBulb, "13.2");
    observer.MoveTo(WetBulb);
    observer.MoveTo(Pressure); // the wet bulb unchanged: the dry bulb still waits
    EXPECT_TRUE(observer.calc.DryBulbWaiting());
    observer.Type(Pressure, "990");
    observer.MoveTo(DryBulb);
    // The pressure's calculation read the dry bulb too: the reset of 13.2 against 14.
    EXPECT_EQ(observer.TakeAlarms(), 1);
    EXPECT_EQ(observer.calc.HumidityText(), "100");
    EXPECT_EQ(observer.Text(Pressure), "990.0");
    // Its mark is gone with that calculation: leaving it now computes nothing.
    observer.Tab();
    EXPECT_EQ(observer.TakeAlarms(), 0);
    EXPECT_FALSE(observer.calc.DryBulbWaiting());
}

TEST(DryBulbWaits, OnTheDewPointTabEveryChangedFieldComputesAsItIsLeft) {
    Observer observer(coretest::DewPointPageLast());
    observer.Type(AirTemperature, "25");
    observer.MoveTo(RelativeHumidity);
    EXPECT_FALSE(observer.calc.DryBulbWaiting());
    // The air temperature led: the dew point 20 stays, the humidity follows.
    EXPECT_EQ(observer.Text(RelativeHumidity), "74");
    EXPECT_EQ(observer.Text(DewPoint), "20");
    EXPECT_EQ(observer.Text(Depression), "5.0");
}

TEST(DryBulbWaits, AnUnchangedDryBulbLeftIntoItsPartnerComputesNothing) {
    Observer observer = AfterTheMorningReading();
    observer.MoveTo(DryBulb);
    observer.MoveTo(WetBulb);
    observer.Tab();
    EXPECT_FALSE(observer.calc.DryBulbWaiting());
    EXPECT_EQ(observer.TakeAlarms(), 0);
    EXPECT_EQ(observer.calc.HumidityText(), " 89");
}

// ---- A refused entry's previous value, brought back, stays red

TEST(PreviousValueBack, ARefusedReadingShowsThePreviousValueInRedUntilTheObserverTypesAgain) {
    Observer observer(StationInstrument());
    observer.TakeAlarms();
    observer.Type(DryBulb, "8.4");
    observer.Type(WetBulb, "5.7");
    observer.Tab();
    // The next observation, 7,9 typed as 79: refused when its partner is left.
    observer.Type(DryBulb, "79");
    observer.Type(WetBulb, "6.6");
    observer.Tab();
    EXPECT_EQ(observer.TakeAlarms(), 1);
    EXPECT_EQ(observer.Text(DryBulb), "8.4");
    EXPECT_EQ(observer.InkOf(DryBulb), Red);
    EXPECT_TRUE(observer.calc.FieldOf(DryBulb).previousValueBack);
    // Later calculations leave it marked: the field still shows the previous reading.
    observer.Type(WetBulb, "6.5");
    observer.Tab();
    EXPECT_EQ(observer.InkOf(DryBulb), Red);
    EXPECT_EQ(observer.InkOf(WetBulb), Black);
    // Typing into it again: the field's own colour, and the new reading is taken.
    observer.Type(DryBulb, "7.9");
    EXPECT_EQ(observer.InkOf(DryBulb), Design);
    EXPECT_FALSE(observer.calc.FieldOf(DryBulb).previousValueBack);
    observer.Tab();
    EXPECT_EQ(observer.InkOf(DryBulb), Design);
    EXPECT_EQ(observer.TakeAlarms(), 0);
}

TEST(PreviousValueBack, ADrivingFieldRefusedKeepsItsNavyBeneathTheRed) {
    Observer observer(coretest::DewPointPageLast());
    observer.TypeAndTab(RelativeHumidity, "50");
    ASSERT_EQ(observer.InkOf(RelativeHumidity), Navy);
    observer.TypeAndTab(RelativeHumidity, "0"); // below 1 %: 50 comes back
    EXPECT_EQ(observer.TakeAlarms(), 1);
    EXPECT_EQ(observer.Text(RelativeHumidity), "50");
    EXPECT_EQ(observer.InkOf(RelativeHumidity), Red);
    observer.Type(RelativeHumidity, "60");
    EXPECT_EQ(observer.InkOf(RelativeHumidity), Navy);
}

TEST(PreviousValueBack, AValueTheCalculationWritesIntoTheFieldEndsTheMark) {
    Observer observer(coretest::DewPointPageLast());
    observer.TypeAndTab(Depression, "abc"); // 0.0 comes back, red
    ASSERT_EQ(observer.InkOf(Depression), Red);
    observer.TypeAndTab(DewPoint, "10");
    EXPECT_EQ(observer.Text(Depression), "10.0");
    EXPECT_EQ(observer.InkOf(Depression), Blue);
    EXPECT_FALSE(observer.calc.FieldOf(Depression).previousValueBack);
}

} // namespace
