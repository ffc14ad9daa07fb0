#include "calc/reason_sentences.h"

#include "calc/fields.h"
#include "calc/numtext.h"
#include "calc/psychrometer.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Marks a text of the table for Qt's translation tools, which find it by this name in the source
// and file it under its context; in the program it is the text itself. The core has no Qt, so the
// mark is defined here.
#define QT_TRANSLATE_NOOP(context, text) text

namespace calc::sentences {

namespace {

// How a reason is told where it has more than one wording.
enum class Wording {
    Only,                // the reason's one sentence
    EmptyField,          // a field left empty
    WetAboveDry,         // the humidity tab's reset: the wet bulb above the dry bulb
    WetTooLow,           // the same with a wet bulb far below it (too dry to be)
    OnDewPointPage,      // a reason of the humidity tab told on the dew-point tab
    MinusNotFirst,       // a refused key: a minus after the first character, or a second one
    MinusNever,          // a refused key: a minus in a field that holds no negative value
    PointTwice,          // a refused key: a second point (or comma)
    PointInWholePercent, // a refused key: a point in the humidity of the simple view
    NoSuchKey,           // a refused key: a character that no field takes
    IceTicked,           // the ice box: the observer ticked it
    IceUnticked,         // the ice box: the observer unticked it
    Standing,            // why a control keeps its colour, told in its tooltip
};

struct Sentence {
    Reason reason;
    Wording wording;
    // %1, %2, ... as each row's comment says; numbers come as the fields write them.
    Texts text;
};

// clang-format off
constexpr Sentence kSentences[] = {
    // field, the text typed, the number kept
    {Reason::NotANumber, Wording::Only,
     {QT_TRANSLATE_NOOP("ReasonSentences", "%1: «%2» — не число, оставлено %3"), "%1: “%2” is no number, %3 kept"}},
    // field, (nothing), the number kept
    {Reason::NotANumber, Wording::EmptyField,
     {QT_TRANSLATE_NOOP("ReasonSentences", "%1: поле пусто, оставлено %3"), "%1: the field is empty, %3 kept"}},
    // field, the number typed, lowest, highest, unit, the number kept
    {Reason::OutOfRange, Wording::Only,
     {QT_TRANSLATE_NOOP("ReasonSentences", "%1: %2 — вне диапазона %3…%4 %5, оставлено %6"), "%1: %2 is outside %3…%4 %5, %6 kept"}},
    // field, the reading typed, the certificate's lowest and highest reading, the number kept
    {Reason::NoCorrection, Wording::Only,
     {QT_TRANSLATE_NOOP("ReasonSentences", "%1: отсчёт %2 — вне интервалов свидетельства %3…%4 °C, оставлено %5"), "%1: the reading %2 is outside the certificate's intervals %3…%4 °C, %5 kept"}},
    // field, the reading typed, its correction, the temperature it gives, lowest, highest, unit,
    // the number kept
    {Reason::CorrectedOutOfRange, Wording::Only,
     {QT_TRANSLATE_NOOP("ReasonSentences", "%1: отсчёт %2 с поправкой %3 — это %4, вне диапазона %5…%6 %7, оставлено %8"), "%1: the reading %2 with its correction %3 is %4, outside %5…%6 %7, %8 kept"}},
    // field
    {Reason::KeyRefused, Wording::MinusNotFirst,
     {QT_TRANSLATE_NOOP("ReasonSentences", "%1: минус ставится только первым и один раз"), "%1: a minus goes first, and only once"}},
    {Reason::KeyRefused, Wording::MinusNever,
     {QT_TRANSLATE_NOOP("ReasonSentences", "%1: минус не вводится — величина не бывает отрицательной"), "%1: no minus: the value is never negative"}},
    {Reason::KeyRefused, Wording::PointTwice,
     {QT_TRANSLATE_NOOP("ReasonSentences", "%1: точка уже есть, вторая не вводится"), "%1: there is a point already, a second one is not taken"}},
    {Reason::KeyRefused, Wording::PointInWholePercent,
     {QT_TRANSLATE_NOOP("ReasonSentences", "%1: в простом виде — целые проценты, точка не вводится"), "%1: whole percent in the simple view, no point"}},
    // field, the key
    {Reason::KeyRefused, Wording::NoSuchKey,
     {QT_TRANSLATE_NOOP("ReasonSentences", "%1: «%2» не вводится — только цифры, минус и точка"), "%1: “%2” is not taken: only digits, a minus and a point"}},
    // field, the most characters typed
    {Reason::TypingLimit, Wording::Only,
     {QT_TRANSLATE_NOOP("ReasonSentences", "%1: не больше %2 знаков"), "%1: no more than %2 characters"}},
    // the wet-bulb reading, the dry-bulb reading
    {Reason::HumidityOutsideAccepted, Wording::WetAboveDry,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Смоченный %1 выше сухого %2: показано насыщение"), "Wet bulb %1 above dry bulb %2: saturation shown"}},
    {Reason::HumidityOutsideAccepted, Wording::WetTooLow,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Смоченный %1 слишком низок для сухого %2: показано насыщение"), "Wet bulb %1 too low for dry bulb %2: saturation shown"}},
    // the humidity, the lowest and the highest humidity accepted
    {Reason::HumidityOutsideAccepted, Wording::OnDewPointPage,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Влажность %1 % — вне %2…%3 %: показано насыщение"), "Humidity %1 % is outside %2…%3 %: saturation shown"}},
    // the dew point, the lowest dew point
    {Reason::DewPointTooLow, Wording::Only,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Точка росы %1 °C — ниже %2 °C: показано насыщение"), "Dew point %1 °C is below %2 °C: saturation shown"}},
    // the dew point, the air temperature
    {Reason::DewPointAboveAir, Wording::Only,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Точка росы %1 выше температуры воздуха %2: показано насыщение"), "Dew point %1 above the air temperature %2: saturation shown"}},
    // the dry-bulb reading, the wet-bulb reading
    {Reason::NoSolution, Wording::Only,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Сухой %1, смоченный %2: точка росы не находится"), "Dry bulb %1, wet bulb %2: no dew point is found"}},
    // the humidity, the air temperature
    {Reason::NoSolution, Wording::OnDewPointPage,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Влажность %1 % при %2 °C: точка росы не находится, показано насыщение"), "Humidity %1 % at %2 °C: no dew point is found, saturation shown"}},
    // the pressure typed, the pressure raised
    {Reason::PressureRaised, Wording::Only,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Давление %1 гПа ниже давления водяного пара: поднято до %2 гПа"), "Pressure %1 hPa is below the vapour pressure: raised to %2 hPa"}},
    // the dry-bulb reading, the highest reading of deep frost
    {Reason::IceForced, Wording::Only,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Сухой %1 °C — ниже %2 °C: батист считается обледеневшим"), "Dry bulb %1 °C is below %2 °C: the wick is taken as iced"}},
    // the dry-bulb reading, the wet-bulb reading
    {Reason::IceNotAllowed, Wording::Only,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Лед снят: при сухом %1 и смоченном %2 °C льда на батисте нет"), "Ice taken off: at dry bulb %1 and wet bulb %2 °C there is no ice on the wick"}},
    // the dry-bulb reading
    {Reason::IceChoiceWarned, Wording::IceTicked,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Лед при сухом %1 °C — выше 0: принят с предупреждением"), "Ice at dry bulb %1 °C, above 0: taken with a warning"}},
    {Reason::IceChoiceWarned, Wording::IceUnticked,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Вода при сухом %1 °C — 0 и ниже: принята с предупреждением"), "Water at dry bulb %1 °C, 0 or below: taken with a warning"}},
    // the dry-bulb reading, the lowest and the highest reading where ice is taken with a warning
    {Reason::IceChoiceWarned, Wording::Standing,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Сухой %1 °C — от %2 до %3: лед на батисте отмечается с предупреждением"), "Dry bulb %1 °C, from %2 to %3: ice on the wick is ticked with a warning"}},
    // the dry-bulb reading, the wet-bulb reading
    {Reason::IceChoiceRefused, Wording::IceTicked,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Лед невозможен при сухом %1 и смоченном %2 °C: отметка снята"), "No ice at dry bulb %1 and wet bulb %2 °C: the tick is taken off"}},
    // the dry-bulb reading, the highest reading of deep frost
    {Reason::IceChoiceRefused, Wording::IceUnticked,
     {QT_TRANSLATE_NOOP("ReasonSentences", "Сухой %1 °C — ниже %2 °C: батист всегда во льду, отметка возвращена"), "Dry bulb %1 °C is below %2 °C: the wick is always iced, the tick is put back"}},
};

// A thermometer's corrected temperature: the reading, its correction as the certificate writes it.
constexpr Texts kCorrectionWords = {QT_TRANSLATE_NOOP("ReasonSentences", "отсчёт %1, поправка %2"), "reading %1, correction %2"};

// How the sentences name each field, and its unit, in the order of calc::Field.
struct FieldWords {
    Texts name;
    Texts unit;
};
constexpr FieldWords kFieldWords[kFieldCount] = {
    {{QT_TRANSLATE_NOOP("ReasonSentences", "Сухой"), "Dry bulb"}, {"°C", "°C"}},
    {{QT_TRANSLATE_NOOP("ReasonSentences", "Смоченный"), "Wet bulb"}, {"°C", "°C"}},
    {{QT_TRANSLATE_NOOP("ReasonSentences", "Давление"), "Pressure"}, {QT_TRANSLATE_NOOP("ReasonSentences", "гПа"), "hPa"}},
    {{QT_TRANSLATE_NOOP("ReasonSentences", "Температура воздуха"), "Air temperature"}, {"°C", "°C"}},
    {{QT_TRANSLATE_NOOP("ReasonSentences", "Точка росы"), "Dew point"}, {"°C", "°C"}},
    {{QT_TRANSLATE_NOOP("ReasonSentences", "Дефицит точки росы"), "Dew-point depression"}, {"°C", "°C"}},
    {{QT_TRANSLATE_NOOP("ReasonSentences", "Влажность"), "Humidity"}, {"%", "%"}},
    {{QT_TRANSLATE_NOOP("ReasonSentences", "Давление"), "Pressure"}, {QT_TRANSLATE_NOOP("ReasonSentences", "гПа"), "hPa"}},
};
// clang-format on

// The significant digits with which a range's end is written: enough for every end, and the
// single-precision ends (49.9) come out as written.
constexpr int kBoundDigits = 6;

// The true minus sign, U+2212, with which a sentence writes a negative number.
constexpr std::string_view kMinusSign = "\u2212";

// The spaces that a told text loses at both ends, in UTF-8. A field's text holds whatever was
// pasted into it, so beside the blanks that align a cell (calc::text::Trimmed) these are all the
// spaces of Unicode and the line and page breaks: a field of no-break spaces is an empty field to
// the observer.
constexpr std::string_view kSpaces[] = {
    " ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085", "\u00A0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

std::string_view WithoutSpacesAround(std::string_view text) {
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view space : kSpaces) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                trimmed = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                trimmed = true;
            }
        }
    }
    return text;
}

// A number as a sentence writes it: the field's digits with a true minus sign.
std::string Told(std::string_view number) {
    std::string told;
    for (const char character : WithoutSpacesAround(number)) {
        if (character == '-') {
            told += kMinusSign;
        } else {
            told += character;
        }
    }
    return told;
}

std::string Bound(double bound) {
    return Told(numtext::FormatLabel(bound, kBoundDigits, 0));
}

// The ice limits lie halfway between two dry-bulb readings: a sentence names the reading on the
// side it speaks of (kFreezing, 0.05, is told as the first reading above it, "0.1").
double HalfReadingStep() {
    return 0.5 * std::pow(10.0, -FormatOf(Field::DryBulb, false).decimals);
}

std::string ReadingAbove(double limit) {
    return Told(FieldText(Field::DryBulb, limit + HalfReadingStep(), false));
}

std::string ReadingBelow(double limit) {
    return Told(FieldText(Field::DryBulb, limit - HalfReadingStep(), false));
}

// The table's text in the language, through the translation when there is one.
std::string Text(const Texts& texts, Language language, const Translation& translation) {
    const char* text = texts[static_cast<std::size_t>(language)];
    return translation ? translation(text) : std::string(text);
}

std::string TextOf(Reason reason, Wording wording, Language language,
                   const Translation& translation) {
    for (const Sentence& sentence : kSentences) {
        if (sentence.reason == reason && sentence.wording == wording) {
            return Text(sentence.text, language, translation);
        }
    }
    // Every reason has a row with the wording WordingOf gives it.
    return {};
}

// The text with %1, %2, ... replaced by the values, in one pass: a value that holds a "%" (a
// refused key) is not read as a placeholder. A placeholder without a value stays as written.
std::string Fill(std::string_view text, const std::vector<std::string>& values) {
    std::string filled;
    filled.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const int number = next >= '1' && next <= '9' ? next - '0' : 0;
        if (text[i] == '%' && number >= 1 && static_cast<std::size_t>(number) <= values.size()) {
            filled += values[static_cast<std::size_t>(number - 1)];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

Wording KeyWording(Field field, const Situation& situation) {
    if (situation.key == "-") {
        return RuleOf(field).takesMinus ? Wording::MinusNotFirst : Wording::MinusNever;
    }
    if (situation.key == "." || situation.key == ",") {
        return field == Field::RelativeHumidity && !situation.expertView
                   ? Wording::PointInWholePercent
                   : Wording::PointTwice;
    }
    return Wording::NoSuchKey;
}

// A reading as a number, as the wordings compare readings: one too large for a double is an
// infinity of its sign, and a text that is no number counts as 0.
double NumberOf(std::string_view text) {
    text = WithoutSpacesAround(text);
    if (const std::optional<double> number = numtext::ParseNumber(text)) {
        return *number;
    }
    if (!numtext::HasNumberSyntax(text)) {
        return 0.0;
    }
    const double infinity = std::numeric_limits<double>::infinity();
    return text.starts_with('-') ? -infinity : infinity;
}

Wording WordingOf(const Notice& notice, const Situation& situation) {
    const bool onDewPointPage = notice.field && *notice.field != Field::WetBulb;
    switch (notice.reason) {
    case Reason::NotANumber:
        return WithoutSpacesAround(notice.given).empty() ? Wording::EmptyField : Wording::Only;
    case Reason::KeyRefused:
        return KeyWording(notice.field.value_or(Field::DryBulb), situation);
    case Reason::HumidityOutsideAccepted:
        if (onDewPointPage) {
            return Wording::OnDewPointPage;
        }
        return NumberOf(notice.given) > NumberOf(situation.dry) ? Wording::WetAboveDry
                                                                : Wording::WetTooLow;
    case Reason::NoSolution:
        return onDewPointPage ? Wording::OnDewPointPage : Wording::Only;
    case Reason::IceChoiceWarned:
    case Reason::IceChoiceRefused:
        return situation.iceTicked ? Wording::IceTicked : Wording::IceUnticked;
    default:
        return Wording::Only;
    }
}

// The values of a sentence's placeholders, in order.
std::vector<std::string> ValuesOf(const Notice& notice, Wording wording, const Situation& situation,
                                  Language language, const Translation& translation) {
    const Field field = notice.field.value_or(Field::DryBulb);
    const FieldWords& words = kFieldWords[IndexOf(field)];
    std::string name = Text(words.name, language, translation);
    std::string given = Told(notice.given);
    std::string kept = Told(notice.kept);
    switch (notice.reason) {
    case Reason::NotANumber:
        return {name, notice.given, kept};
    case Reason::OutOfRange: {
        const FieldRule& rule = RuleOf(field);
        return {name,
                given,
                Bound(rule.lowest),
                Bound(rule.highest),
                Text(words.unit, language, translation),
                kept};
    }
    case Reason::NoCorrection:
        return {name, given, Told(notice.certificate.first), Told(notice.certificate.last), kept};
    case Reason::CorrectedOutOfRange: {
        const FieldRule& rule = RuleOf(field);
        return {name,
                given,
                Told(notice.certificate.correction),
                Told(notice.certificate.corrected),
                Bound(rule.lowest),
                Bound(rule.highest),
                Text(words.unit, language, translation),
                kept};
    }
    case Reason::KeyRefused:
        return {name, situation.key};
    case Reason::TypingLimit:
        return {name, std::to_string(RuleOf(field).typingLimit)};
    case Reason::HumidityOutsideAccepted:
        if (wording == Wording::OnDewPointPage) {
            return {given, Bound(kLowestAcceptedHumidity), Bound(kHighestAcceptedHumidity)};
        }
        return {given, Told(situation.dry)};
    case Reason::DewPointTooLow:
        return {given, Bound(kLowestDewPoint)};
    case Reason::DewPointAboveAir:
        return {given, Told(situation.air)};
    case Reason::NoSolution:
        return notice.field ? std::vector{given, Told(situation.air)} : std::vector{given, kept};
    case Reason::PressureRaised:
    case Reason::IceNotAllowed:
        return {given, kept};
    case Reason::IceForced:
        return {given, ReadingAbove(kAlwaysIceBelow)};
    case Reason::IceChoiceWarned:
        return {given};
    case Reason::IceChoiceRefused:
        if (wording == Wording::IceUnticked) {
            return {given, ReadingAbove(kAlwaysIceBelow)};
        }
        return {given, Told(situation.wet)};
    }
    return {};
}

} // namespace

Situation SituationOf(const Calculator& calculator, bool iceTicked, std::string key) {
    const auto told = [&calculator](Field field) {
        return FieldText(field, calculator.ValueOf(field), calculator.ExpertView());
    };
    return {told(Field::DryBulb),
            told(Field::WetBulb),
            told(Field::AirTemperature),
            calculator.ExpertView(),
            iceTicked,
            std::move(key)};
}

std::string SentenceOf(const Notice& notice, const Situation& situation, Language language,
                       const Translation& translation) {
    const Wording wording = WordingOf(notice, situation);
    return Fill(TextOf(notice.reason, wording, language, translation),
                ValuesOf(notice, wording, situation, language, translation));
}

std::string DeepFrostSentence(const Situation& situation, Language language,
                              const Translation& translation) {
    return Fill(TextOf(Reason::IceForced, Wording::Only, language, translation),
                {Told(situation.dry), ReadingAbove(kAlwaysIceBelow)});
}

std::string CorrectionSentence(const CorrectedReading& corrected, Language language,
                               const Translation& translation) {
    return Fill(Text(kCorrectionWords, language, translation),
                {Told(numtext::TenthsText(corrected.reading)),
                 Told(CorrectionText(corrected.correction, '.'))});
}

std::string ThawZoneSentence(const Situation& situation, Language language,
                             const Translation& translation) {
    return Fill(TextOf(Reason::IceChoiceWarned, Wording::Standing, language, translation),
                {Told(situation.dry), ReadingAbove(kFreezing), ReadingBelow(kNoIceAbove)});
}

} // namespace calc::sentences
