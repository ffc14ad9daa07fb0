#pragma once

#include "calc/reasons.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The calculator's eight entry fields: what each accepts, how it shows its number, how many
// characters can be typed into it and which keys it takes.
namespace calc {

// The entry fields, the humidity tab's three first, then the dew-point tab's five.
enum class Field {
    DryBulb,          // dry-bulb reading, degC
    WetBulb,          // wet-bulb reading, degC
    Pressure,         // pressure at the psychrometer, hPa
    AirTemperature,   // air temperature, degC
    DewPoint,         // dew point, degC
    Depression,       // dew-point depression, degC
    RelativeHumidity, // relative humidity, percent
    AirPressure,      // air pressure for the concentration measures (expert view), hPa
};
inline constexpr std::size_t kFieldCount = 8;
inline constexpr std::array<Field, kFieldCount> kAllFields = {
    Field::DryBulb,  Field::WetBulb,    Field::Pressure,         Field::AirTemperature,
    Field::DewPoint, Field::Depression, Field::RelativeHumidity, Field::AirPressure};

constexpr std::size_t IndexOf(Field field) {
    return static_cast<std::size_t>(field);
}

// Everything fixed about one field.
struct FieldRule {
    // Lowest and highest accepted value, both inclusive. The bounds are kept in single precision
    // and a number is compared with them as stored: the highest dry-bulb reading is the single
    // nearest to 49.9, a little above it, so 49.9 itself is accepted.
    float lowest;
    float highest;
    // The most characters that can be typed into the field.
    int typingLimit;
    // A minus can begin the number (the field may hold a negative value).
    bool takesMinus;
    // The text the field shows when the window opens, and the value that text stands for.
    const char* initialText;
    double initialValue;
};

inline constexpr std::array<FieldRule, kFieldCount> kFieldRules = {{
    {-20.0f, 49.9f, 5, true, "20", 20.0},        // dry bulb
    {-40.0f, 55.0f, 5, true, "20", 20.0},        // wet bulb
    {550.0f, 1100.0f, 6, false, "1000", 1000.0}, // pressure
    {-90.0f, 55.0f, 5, true, "20", 20.0},        // air temperature
    {-110.0f, 55.0f, 5, true, "20", 20.0},       // dew point
    {0.0f, 100.0f, 5, false, "0", 0.0},          // depression
    {1.0f, 100.0f, 5, false, "100", 100.0},      // relative humidity
    {3.0f, 1100.0f, 6, true, "1000.0", 1000.0},  // air pressure: a typed minus is refused later
}};

constexpr const FieldRule& RuleOf(Field field) {
    return kFieldRules[IndexOf(field)];
}

// How a field writes its number: at least `width` characters, right-aligned with spaces (the
// spaces are dropped before the text goes into the field), with `decimals` decimals.
struct FieldFormat {
    int width;
    int decimals;
};

// The format of a field in a view. Only the relative humidity follows the view: whole percent in
// the simple view, one decimal in the expert view; every other field has one decimal.
FieldFormat FormatOf(Field field, bool expertView);

// True when number lies within the field's range. Not a number never does.
bool InRange(Field field, double number);

// The text a field shows for a value, without the leading spaces of its format.
std::string FieldText(Field field, double value, bool expertView);

// A value as a field shows it.
struct ShownValue {
    double value = 0;       // the number shown: the value rounded to the field's format
    std::string text;       // the field's text ("11.8", "59", "59.0")
    bool rewritten = false; // written by a calculation (ShowInField), not as typed
};

// Writes value into the field's format: its text (FieldText), and the number that text stands
// for, which is what every calculation after it goes on with. A value that is not a number is
// written as such ("NAN") and kept, as its text does not read back.
ShownValue ShowInField(Field field, double value, bool expertView);

// What the field makes of a typed text: the number it shows for it once accepted (the text read
// by the number syntax, checked against the range and rounded to the field's format), or nothing
// when the field refuses it.
std::optional<double> AcceptedValue(Field field, std::string_view text, bool expertView);

// Why a field refuses a text that AcceptedValue refuses: Reason::NotANumber, or
// Reason::OutOfRange for a number outside the field's range (also one too large for a double).
Reason RefusalOf(std::string_view text);

// The field's range as messages name it, both ends in the field's format: "-20.0 to 49.9".
std::string RangeText(Field field, bool expertView);

// The characters of a typed key that the key filter tells apart.
inline constexpr char kBackspace = 8;
inline constexpr char kEnter = 13;

// The state of a field as a key arrives: its text, the selected part and where the selection (or
// the caret, when nothing is selected) starts.
struct EditState {
    std::string_view text;
    std::string_view selectedText;
    std::size_t selectionStart;
};

// The key filter's verdict on a typed character. Enter leaves the field; every other character
// is either let through to the field or refused with the alarm. `character` is one byte of
// ASCII; a key outside ASCII is given as any other refused byte.
enum class KeyVerdict { Accept, Refuse, LeaveField };
KeyVerdict JudgeKey(Field field, char character, const EditState& state, bool expertView);

// A typed character that the field takes but that would make its text longer than it takes from
// the keyboard (a number the program wrote may be longer; typing still keeps to the limit).
bool ExceedsTypingLimit(Field field, char character, const EditState& state);

} // namespace calc
