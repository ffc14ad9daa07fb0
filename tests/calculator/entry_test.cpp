// The entry fields without the window: which typed keys reach a field, how many characters it
// takes from the keyboard, and what it makes of a text when it is left.
#include "tests/calculator/observer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using calc::Field;
using coretest::Observer;
using enum calc::Field;

// What becomes of a typed key in the window.
enum class Outcome {
    Typed,     // the field takes it
    Refused,   // the alarm sounds and the field stays as it was
    Swallowed, // the field is full: nothing happens, without the alarm
    Leaves,    // the field is left and computed
};

using enum Outcome;

struct KeyCase {
    const char* name;
    Field field;
    const char* text;
    const char* selected;
    std::size_t selectionStart; // or the caret, when nothing is selected
    char key;
    bool expert;
    Outcome outcome;
};

constexpr char kCtrlV = 22;
constexpr char kCtrlX = 24;
constexpr char kCtrlZ = 26;

const KeyCase kKeyCases[] = {
    {"a digit", DryBulb, "2", "", 1, '5', false, Typed},
    {"Backspace", DryBulb, "20", "", 2, calc::kBackspace, false, Typed},
    {"Enter", DryBulb, "20", "", 2, calc::kEnter, false, Leaves},
    // The typing limit: five characters, six in the pressures.
    {"a sixth character", DryBulb, "12.34", "", 5, '5', false, Swallowed},
    {"a digit over a selection in a full field", DryBulb, "12.34", "4", 4, '5', false, Typed},
    {"Backspace in a full field", DryBulb, "12.34", "", 5, calc::kBackspace, false, Typed},
    {"a letter in a full field", DryBulb, "12.34", "", 5, 'a', false, Refused},
    {"a sixth character in a written dew point", DewPoint, "-100.", "", 5, '5', false, Swallowed},
    {"a sixth character in the pressure", Pressure, "1000.", "", 5, '5', false, Typed},
    {"a seventh character in the pressure", Pressure, "1000.0", "", 6, '1', false, Swallowed},
    {"a seventh character in the air pressure", AirPressure, "1000.0", "", 6, '1', true, Swallowed},
    // The minus: only first, only once, only in the fields that hold negative values.
    {"a minus at the start", DryBulb, "20", "", 0, '-', false, Typed},
    {"a minus after the first character", DryBulb, "20", "", 1, '-', false, Refused},
    {"a second minus", DryBulb, "-20", "", 0, '-', false, Refused},
    {"a minus over the selected minus", DryBulb, "-20", "-", 0, '-', false, Typed},
    {"a minus over a selection holding the minus", WetBulb, "-20", "-2", 0, '-', false, Typed},
    {"a minus over the whole text", DryBulb, "20", "20", 0, '-', false, Typed},
    {"a minus over a selection after the start", DryBulb, "20", "0", 1, '-', false, Refused},
    {"a minus in the wet bulb", WetBulb, "5", "", 0, '-', false, Typed},
    {"a minus in the air temperature", AirTemperature, "5", "", 0, '-', false, Typed},
    {"a minus in the dew point", DewPoint, "5", "", 0, '-', false, Typed},
    {"no minus in the pressure", Pressure, "1000", "", 0, '-', false, Refused},
    {"no minus over the whole pressure", Pressure, "1000", "1000", 0, '-', false, Refused},
    {"no minus in the depression", Depression, "0", "", 0, '-', false, Refused},
    {"no minus in the humidity", RelativeHumidity, "100", "", 0, '-', false, Refused},
    // The air pressure takes a minus from the keyboard and refuses the number when it is left.
    {"a minus in the air pressure", AirPressure, "1000.0", "1000.0", 0, '-', true, Typed},
    // The point: once, and not in the whole-percent humidity.
    {"a point", DryBulb, "20", "", 2, '.', false, Typed},
    {"a second point", DryBulb, "2.5", "", 3, '.', false, Refused},
    {"a point over the selected point", DryBulb, "2.5", ".", 1, '.', false, Typed},
    {"a point over the whole text", DryBulb, "2.5", "2.5", 0, '.', false, Typed},
    {"a point in the pressure", Pressure, "1000", "", 4, '.', false, Typed},
    {"no point in the whole-percent humidity", RelativeHumidity, "56", "", 2, '.', false, Refused},
    {"a point in the expert view's humidity", RelativeHumidity, "56", "", 2, '.', true, Typed},
    {"a second point in the expert view's humidity", RelativeHumidity, "56.4", "", 4, '.', true,
     Refused},
    // Nothing else: no letters, no other signs, no control characters.
    {"a letter", DryBulb, "20", "", 2, 'a', false, Refused},
    {"an exponent", DewPoint, "1", "", 1, 'e', false, Refused},
    {"a plus", DryBulb, "20", "", 0, '+', false, Refused},
    {"a comma", DryBulb, "20", "", 2, ',', false, Refused},
    {"a space", DryBulb, "20", "", 0, ' ', false, Refused},
    {"Ctrl+V does not paste", DryBulb, "20", "", 2, kCtrlV, false, Refused},
    {"Ctrl+X does not cut", DryBulb, "20", "20", 0, kCtrlX, false, Refused},
    {"Ctrl+Z does not undo", DryBulb, "20", "", 2, kCtrlZ, false, Refused},
};

Outcome OutcomeOf(calc::KeyVerdict verdict, bool overLimit) {
    switch (verdict) {
    case calc::KeyVerdict::LeaveField:
        return Leaves;
    case calc::KeyVerdict::Refuse:
        return Refused;
    case calc::KeyVerdict::Accept:
        break;
    }
    return overLimit ? Swallowed : Typed;
}

TEST(Keys, EachTypedCharacterIsTypedRefusedWithTheAlarmSwallowedOrLeavesTheField) {
    for (const KeyCase& expected : kKeyCases) {
        SCOPED_TRACE(expected.name);
        const calc::EditState state{expected.text, expected.selected, expected.selectionStart};
        const calc::KeyVerdict verdict =
            calc::JudgeKey(expected.field, expected.key, state, expected.expert);
        const bool overLimit = calc::ExceedsTypingLimit(expected.field, expected.key, state);
        EXPECT_EQ(OutcomeOf(verdict, overLimit), expected.outcome);

        // The calculator judges alike and sounds the alarm for a refused key only.
        calc::StartChoices choices;
        choices.expertView = expected.expert;
        calc::Calculator calc;
        calc.Start(choices);
        const calc::Calculator::KeyResult typed =
            calc.KeyTyped(expected.field, expected.key, state);
        EXPECT_EQ(typed.verdict, verdict);
        EXPECT_EQ(typed.effects.alarms, expected.outcome == Refused ? 1 : 0);
    }
}

TEST(Keys, EnterInAFieldTypedIntoComputesIt) {
    Observer observer;
    observer.Type(WetBulb, "15");
    const calc::Calculator::KeyResult result =
        observer.calc.KeyTyped(WetBulb, calc::kEnter, {"15", "", 2});
    EXPECT_EQ(result.verdict, calc::KeyVerdict::LeaveField);
    EXPECT_EQ(result.effects.alarms, 0);
    EXPECT_EQ(observer.calc.HumidityText(), " 59");
    EXPECT_EQ(observer.Text(WetBulb), "15.0");
    EXPECT_FALSE(observer.calc.FieldOf(WetBulb).modified);
}

struct AcceptanceCase {
    Field field;
    const char* typed;
    bool expert;
    const char* shown; // nullptr: refused
};

TEST(Fields, ATextIsShownInTheFieldsFormatOrRefused) {
    const AcceptanceCase cases[] = {
        {DryBulb, "49.9", false, "49.9"},
        {DryBulb, "50", false, nullptr},
        {DryBulb, "-20", false, "-20.0"},
        {DryBulb, "-20.1", false, nullptr},
        {WetBulb, "55", false, "55.0"},
        {WetBulb, "-40.1", false, nullptr},
        {Pressure, "1000", false, "1000.0"},
        {Pressure, "550", false, "550.0"},
        {Pressure, "549", false, nullptr},
        {Pressure, "1100.1", false, nullptr},
        {AirTemperature, "-90", false, "-90.0"},
        {AirTemperature, "55.1", false, nullptr},
        {DewPoint, "-110", false, "-110.0"},
        {DewPoint, "-110.1", false, nullptr},
        {DewPoint, ".", false, "0.0"},
        {DewPoint, "-.", false, "0.0"},
        {DewPoint, "-0.04", false, "0.0"},
        {DewPoint, "5.", false, "5.0"},
        {DewPoint, "7.25", false, "7.3"},
        {DewPoint, "-7.25", false, "-7.3"},
        {DewPoint, "  12", false, "12.0"},
        {DewPoint, "1e1", false, "10.0"},
        {DewPoint, "", false, nullptr},
        {DewPoint, "-", false, nullptr},
        {DewPoint, "1,5", false, nullptr},
        {DewPoint, "12 ", false, nullptr},
        {Depression, "100", false, "100.0"},
        {Depression, "-1", false, nullptr},
        {RelativeHumidity, "56.4", false, "56"},
        {RelativeHumidity, "56.5", false, "57"},
        {RelativeHumidity, "56.4", true, "56.4"},
        {RelativeHumidity, "100", false, "100"},
        {RelativeHumidity, "100", true, "100.0"},
        {RelativeHumidity, "1", false, "1"},
        {RelativeHumidity, "0", false, nullptr},
        {AirPressure, "3", true, "3.0"},
        {AirPressure, "-5", true, nullptr},
    };
    for (const AcceptanceCase& expected : cases) {
        SCOPED_TRACE(testing::Message()
                     << "\"" << expected.typed << "\" in field " << static_cast<int>(expected.field)
                     << (expected.expert ? ", expert view" : ""));
        const std::optional<double> value =
            calc::AcceptedValue(expected.field, expected.typed, expected.expert);
        if (expected.shown == nullptr) {
            EXPECT_FALSE(value.has_value());
            continue;
        }
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(calc::FieldText(expected.field, *value, expected.expert), expected.shown);
        // The value is the number shown.
        EXPECT_DOUBLE_EQ(*value, std::stod(expected.shown));
    }
}

TEST(Fields, ARefusedEntryBringsBackTheLastAcceptedNumberWithOneAlarm) {
    Observer observer;
    observer.TypeAndTab(DryBulb, "25");
    ASSERT_EQ(observer.TakeAlarms(), 0);
    for (const char* bad : {"60", "", "-", "1,5"}) {
        SCOPED_TRACE(bad);
        observer.TypeAndTab(DryBulb, bad);
        EXPECT_EQ(observer.Text(DryBulb), "25.0");
        EXPECT_DOUBLE_EQ(observer.calc.ValueOf(DryBulb), 25.0);
        EXPECT_EQ(observer.TakeAlarms(), 1);
    }
}

// The dew point tells which humidity the tab kept: 56 % at 20 degC gives 11.0, 56.4 % gives 11.1.
TEST(Fields, TheHumidityComputedWithIsTheOneShown) {
    const struct {
        bool expert;
        const char* shown;
        const char* dewPoint;
    } cases[] = {{false, "56", "11.0"}, {true, "56.4", "11.1"}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.expert ? "expert view" : "simple view");
        calc::StartChoices choices = coretest::DewPointPageLast();
        choices.expertView = expected.expert;
        Observer observer(choices);
        observer.TypeAndTab(RelativeHumidity, "56.4");
        EXPECT_EQ(observer.Text(RelativeHumidity), expected.shown);
        EXPECT_EQ(observer.Text(DewPoint), expected.dewPoint);
        EXPECT_EQ(observer.TakeAlarms(), 0);
    }
}

} // namespace
