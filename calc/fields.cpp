#include "calc/fields.h"

#include "calc/numtext.h"

namespace calc {

namespace {

// Every field but the humidity shows one decimal, at least five characters wide (six for the
// pressures, which reach four digits before the point).
constexpr FieldFormat kTemperatureFormat{5, 1};
constexpr FieldFormat kPressureFormat{6, 1};
// The humidity in whole percent in the simple view, with one decimal in the expert view.
constexpr FieldFormat kHumiditySimpleFormat{3, 0};
constexpr FieldFormat kHumidityExpertFormat{5, 1};

bool Contains(std::string_view text, char character) {
    return text.find(character) != std::string_view::npos;
}

bool MinusAccepted(Field field, const EditState& state) {
    if (Contains(state.selectedText, '-')) {
        return true; // the typed minus replaces the one selected
    }
    if (Contains(state.text, '-')) {
        return false;
    }
    return state.selectionStart == 0 && RuleOf(field).takesMinus;
}

bool PointAccepted(Field field, const EditState& state, bool expertView) {
    if (!Contains(state.selectedText, '.') && Contains(state.text, '.')) {
        return false;
    }
    // Whole percent in the simple view: the humidity shows no decimals there.
    return !(field == Field::RelativeHumidity && !expertView);
}

// A number written without an exponent and with at most `decimals` digits after the point.
// One pass over the text, as every reading of a table comes through here.
bool WrittenWithin(std::string_view text, int decimals) {
    std::size_t point = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == 'e' || text[i] == 'E') {
            return false;
        }
        if (text[i] == '.' && point == std::string_view::npos) {
            point = i;
        }
    }
    return point == std::string_view::npos ||
           text.size() - point - 1 <= static_cast<std::size_t>(decimals);
}

} // namespace

FieldFormat FormatOf(Field field, bool expertView) {
    switch (field) {
    case Field::RelativeHumidity:
        return expertView ? kHumidityExpertFormat : kHumiditySimpleFormat;
    case Field::Pressure:
    case Field::AirPressure:
        return kPressureFormat;
    default:
        return kTemperatureFormat;
    }
}

bool InRange(Field field, double number) {
    // The single-precision bounds widen to double exactly; NaN fails both comparisons.
    const double lowest = RuleOf(field).lowest;
    const double highest = RuleOf(field).highest;
    return lowest <= number && number <= highest;
}

std::string FieldText(Field field, double value, bool expertView) {
    // The field drops the spaces that align its format: the digits alone, unpadded.
    return numtext::FormatFixed(value, 0, FormatOf(field, expertView).decimals);
}

ShownValue ShowInField(Field field, double value, bool expertView) {
    ShownValue shown;
    shown.text = FieldText(field, value, expertView);
    shown.value = numtext::ParseNumber(shown.text).value_or(value);
    shown.rewritten = true;
    return shown;
}

std::optional<double> AcceptedValue(Field field, std::string_view text, bool expertView) {
    const int decimals = FormatOf(field, expertView).decimals;
    // A plain decimal is read once, its decimals counted on the way (the everyday case).
    if (const std::optional<numtext::ShortDecimal> simple = numtext::ParseShortDecimal(text)) {
        if (!InRange(field, simple->value)) {
            return std::nullopt;
        }
        if (simple->decimals <= decimals) {
            return simple->value; // these very digits, as below
        }
    }
    const std::optional<double> number = numtext::ParseNumber(text);
    if (!number || !InRange(field, *number)) {
        return std::nullopt;
    }
    if (WrittenWithin(text, decimals)) {
        // The field would show these very digits: the double nearest to a number of at most
        // `decimals` decimals lies far closer to it than half a unit of the last decimal, so
        // rounding it to `decimals` decimals gives the same number back.
        return number;
    }
    return numtext::ParseNumber(FieldText(field, *number, expertView));
}

Reason RefusalOf(std::string_view text) {
    return numtext::HasNumberSyntax(text) ? Reason::OutOfRange : Reason::NotANumber;
}

std::string RangeText(Field field, bool expertView) {
    const FieldRule& rule = RuleOf(field);
    return FieldText(field, rule.lowest, expertView) + " to " +
           FieldText(field, rule.highest, expertView);
}

KeyVerdict JudgeKey(Field field, char character, const EditState& state, bool expertView) {
    bool accepted = false;
    switch (character) {
    case kEnter:
        return KeyVerdict::LeaveField;
    case '-':
        accepted = MinusAccepted(field, state);
        break;
    case '.':
        accepted = PointAccepted(field, state, expertView);
        break;
    default:
        accepted = character == kBackspace || (character >= '0' && character <= '9');
        break;
    }
    return accepted ? KeyVerdict::Accept : KeyVerdict::Refuse;
}

bool ExceedsTypingLimit(Field field, char character, const EditState& state) {
    if (character == kBackspace || character == kEnter) {
        return false;
    }
    const std::size_t kept = state.text.size() - state.selectedText.size();
    return kept >= static_cast<std::size_t>(RuleOf(field).typingLimit);
}

} // namespace calc
