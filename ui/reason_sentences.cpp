#include "ui/reason_sentences.h"

#include <QCoreApplication>

namespace reasonsentences {

namespace {

using calc::Field;
using calc::Reason;

constexpr char kContext[] = "ReasonSentences";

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
    const char* text;
};

// clang-format off
constexpr Sentence kSentences[] = {
    // field, the text typed, the number kept
    {Reason::NotANumber, Wording::Only,
     QT_TRANSLATE_NOOP("ReasonSentences", "%1: «%2» — не число, оставлено %3")},
    // field, (nothing), the number kept
    {Reason::NotANumber, Wording::EmptyField,
     QT_TRANSLATE_NOOP("ReasonSentences", "%1: поле пусто, оставлено %3")},
    // field, the number typed, lowest, highest, unit, the number kept
    {Reason::OutOfRange, Wording::Only,
     QT_TRANSLATE_NOOP("ReasonSentences", "%1: %2 — вне диапазона %3…%4 %5, оставлено %6")},
    // field
    {Reason::KeyRefused, Wording::MinusNotFirst,
     QT_TRANSLATE_NOOP("ReasonSentences", "%1: минус ставится только первым и один раз")},
    {Reason::KeyRefused, Wording::MinusNever,
     QT_TRANSLATE_NOOP("ReasonSentences", "%1: минус не вводится — величина не бывает отрицательной")},
    {Reason::KeyRefused, Wording::PointTwice,
     QT_TRANSLATE_NOOP("ReasonSentences", "%1: точка уже есть, вторая не вводится")},
    {Reason::KeyRefused, Wording::PointInWholePercent,
     QT_TRANSLATE_NOOP("ReasonSentences", "%1: в простом виде — целые проценты, точка не вводится")},
    // field, the key
    {Reason::KeyRefused, Wording::NoSuchKey,
     QT_TRANSLATE_NOOP("ReasonSentences", "%1: «%2» не вводится — только цифры, минус и точка")},
    // field, the most characters typed
    {Reason::TypingLimit, Wording::Only,
     QT_TRANSLATE_NOOP("ReasonSentences", "%1: не больше %2 знаков")},
    // the wet-bulb reading, the dry-bulb reading
    {Reason::HumidityOutsideAccepted, Wording::WetAboveDry,
     QT_TRANSLATE_NOOP("ReasonSentences", "Смоченный %1 выше сухого %2: показано насыщение")},
    {Reason::HumidityOutsideAccepted, Wording::WetTooLow,
     QT_TRANSLATE_NOOP("ReasonSentences", "Смоченный %1 слишком низок для сухого %2: показано насыщение")},
    // the humidity
    {Reason::HumidityOutsideAccepted, Wording::OnDewPointPage,
     QT_TRANSLATE_NOOP("ReasonSentences", "Влажность %1 % — вне 0.5…100.5 %: показано насыщение")},
    // the dew point
    {Reason::DewPointTooLow, Wording::Only,
     QT_TRANSLATE_NOOP("ReasonSentences", "Точка росы %1 °C — ниже −150 °C: показано насыщение")},
    // the dew point, the air temperature
    {Reason::DewPointAboveAir, Wording::Only,
     QT_TRANSLATE_NOOP("ReasonSentences", "Точка росы %1 выше температуры воздуха %2: показано насыщение")},
    // the dry-bulb reading, the wet-bulb reading
    {Reason::NoSolution, Wording::Only,
     QT_TRANSLATE_NOOP("ReasonSentences", "Сухой %1, смоченный %2: точка росы не находится")},
    // the humidity, the air temperature
    {Reason::NoSolution, Wording::OnDewPointPage,
     QT_TRANSLATE_NOOP("ReasonSentences", "Влажность %1 % при %2 °C: точка росы не находится, показано насыщение")},
    // the pressure typed, the pressure raised
    {Reason::PressureRaised, Wording::Only,
     QT_TRANSLATE_NOOP("ReasonSentences", "Давление %1 гПа ниже давления водяного пара: поднято до %2 гПа")},
    // the dry-bulb reading
    {Reason::IceForced, Wording::Only,
     QT_TRANSLATE_NOOP("ReasonSentences", "Сухой %1 °C — ниже −10.0 °C: батист считается обледеневшим")},
    // the dry-bulb reading, the wet-bulb reading
    {Reason::IceNotAllowed, Wording::Only,
     QT_TRANSLATE_NOOP("ReasonSentences", "Лед снят: при сухом %1 и смоченном %2 °C льда на батисте нет")},
    // the dry-bulb reading
    {Reason::IceChoiceWarned, Wording::IceTicked,
     QT_TRANSLATE_NOOP("ReasonSentences", "Лед при сухом %1 °C — выше 0: принят с предупреждением")},
    {Reason::IceChoiceWarned, Wording::IceUnticked,
     QT_TRANSLATE_NOOP("ReasonSentences", "Вода при сухом %1 °C — 0 и ниже: принята с предупреждением")},
    {Reason::IceChoiceWarned, Wording::Standing,
     QT_TRANSLATE_NOOP("ReasonSentences", "Сухой %1 °C — от 0.1 до 5.9: лед на батисте отмечается с предупреждением")},
    // the dry-bulb reading, the wet-bulb reading
    {Reason::IceChoiceRefused, Wording::IceTicked,
     QT_TRANSLATE_NOOP("ReasonSentences", "Лед невозможен при сухом %1 и смоченном %2 °C: отметка снята")},
    // the dry-bulb reading
    {Reason::IceChoiceRefused, Wording::IceUnticked,
     QT_TRANSLATE_NOOP("ReasonSentences", "Сухой %1 °C — ниже −10.0 °C: батист всегда во льду, отметка возвращена")},
};

// How the sentences name each field, and its unit, in the order of calc::Field.
struct FieldWords {
    const char* name;
    const char* unit;
};
constexpr FieldWords kFieldWords[calc::kFieldCount] = {
    {QT_TRANSLATE_NOOP("ReasonSentences", "Сухой"), "°C"},
    {QT_TRANSLATE_NOOP("ReasonSentences", "Смоченный"), "°C"},
    {QT_TRANSLATE_NOOP("ReasonSentences", "Давление"), QT_TRANSLATE_NOOP("ReasonSentences", "гПа")},
    {QT_TRANSLATE_NOOP("ReasonSentences", "Температура воздуха"), "°C"},
    {QT_TRANSLATE_NOOP("ReasonSentences", "Точка росы"), "°C"},
    {QT_TRANSLATE_NOOP("ReasonSentences", "Дефицит точки росы"), "°C"},
    {QT_TRANSLATE_NOOP("ReasonSentences", "Влажность"), "%"},
    {QT_TRANSLATE_NOOP("ReasonSentences", "Давление"), QT_TRANSLATE_NOOP("ReasonSentences", "гПа")},
};
// clang-format on

// The significant digits with which a range's end is written: enough for every end, and the
// single-precision ends (49.9) come out as written.
constexpr int kBoundDigits = 6;

QString Translated(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

QString TextOf(Reason reason, Wording wording) {
    for (const Sentence& sentence : kSentences) {
        if (sentence.reason == reason && sentence.wording == wording) {
            return Translated(sentence.text);
        }
    }
    // Every reason has a row with the wording WordingOf gives it.
    return {};
}

// A number as a sentence writes it: the field's digits with a true minus sign.
QString Told(const QString& number) {
    QString told = number.trimmed();
    told.replace(QLatin1Char('-'), QChar(0x2212));
    return told;
}

QString Told(const std::string& number) {
    return Told(QString::fromStdString(number));
}

QString Bound(float bound) {
    return Told(QString::number(static_cast<double>(bound), 'g', kBoundDigits));
}

// The text with %1, %2, ... replaced by the values, in one pass: a value that holds a "%" (a
// refused key) is not read as a placeholder. A placeholder without a value stays as written.
QString Fill(const QString& text, const QStringList& values) {
    QString filled;
    filled.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        const int number = next.digitValue();
        if (text.at(i) == QLatin1Char('%') && number >= 1 && number <= values.size()) {
            filled += values.at(number - 1);
            ++i;
        } else {
            filled += text.at(i);
        }
    }
    return filled;
}

Wording KeyWording(Field field, const Situation& situation) {
    if (situation.key == QLatin1String("-")) {
        return calc::RuleOf(field).takesMinus ? Wording::MinusNotFirst : Wording::MinusNever;
    }
    if (situation.key == QLatin1String(".") || situation.key == QLatin1String(",")) {
        return field == Field::RelativeHumidity && !situation.expertView
                   ? Wording::PointInWholePercent
                   : Wording::PointTwice;
    }
    return Wording::NoSuchKey;
}

Wording WordingOf(const calc::Notice& notice, const Situation& situation) {
    const bool onDewPointPage = notice.field && *notice.field != Field::WetBulb;
    switch (notice.reason) {
    case Reason::NotANumber:
        return QString::fromStdString(notice.given).trimmed().isEmpty() ? Wording::EmptyField
                                                                        : Wording::Only;
    case Reason::KeyRefused:
        return KeyWording(notice.field.value_or(Field::DryBulb), situation);
    case Reason::HumidityOutsideAccepted:
        if (onDewPointPage) {
            return Wording::OnDewPointPage;
        }
        return QString::fromStdString(notice.given).toDouble() > situation.dry.toDouble()
                   ? Wording::WetAboveDry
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

} // namespace

QString SentenceOf(const calc::Notice& notice, const Situation& situation) {
    const QString text = TextOf(notice.reason, WordingOf(notice, situation));
    const Field field = notice.field.value_or(Field::DryBulb);
    const QString name = Translated(kFieldWords[calc::IndexOf(field)].name);
    const QString given = Told(notice.given);
    const QString kept = Told(notice.kept);
    switch (notice.reason) {
    case Reason::NotANumber:
        return Fill(text, {name, QString::fromStdString(notice.given), kept});
    case Reason::OutOfRange: {
        const calc::FieldRule& rule = calc::RuleOf(field);
        return Fill(text, {name, given, Bound(rule.lowest), Bound(rule.highest),
                           Translated(kFieldWords[calc::IndexOf(field)].unit), kept});
    }
    case Reason::KeyRefused:
        return Fill(text, {name, situation.key});
    case Reason::TypingLimit:
        return Fill(text, {name, QString::number(calc::RuleOf(field).typingLimit)});
    case Reason::HumidityOutsideAccepted:
    case Reason::DewPointTooLow:
        return Fill(text, {given, Told(situation.dry)});
    case Reason::DewPointAboveAir:
        return Fill(text, {given, Told(situation.air)});
    case Reason::NoSolution:
        return notice.field ? Fill(text, {given, Told(situation.air)}) : Fill(text, {given, kept});
    case Reason::PressureRaised:
    case Reason::IceNotAllowed:
        return Fill(text, {given, kept});
    case Reason::IceForced:
    case Reason::IceChoiceWarned:
        return Fill(text, {given});
    case Reason::IceChoiceRefused:
        return Fill(text, {given, Told(situation.wet)});
    }
    return text;
}

QString DeepFrostSentence(const Situation& situation) {
    return Fill(TextOf(Reason::IceForced, Wording::Only), {Told(situation.dry)});
}

QString ThawZoneSentence(const Situation& situation) {
    return Fill(TextOf(Reason::IceChoiceWarned, Wording::Standing), {Told(situation.dry)});
}

} // namespace reasonsentences
