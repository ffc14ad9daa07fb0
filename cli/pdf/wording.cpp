#include "cli/pdf/wording.h"

#include "calc/instrument_words.h"

#include <QRegularExpression>
#include <string>

namespace cli::pdf {

using namespace Qt::StringLiterals;

namespace {

constexpr const char* kWholeSuffix = ".0";

QString Reading(int tenths) {
    return QString::fromStdString(TenthsText(tenths));
}

} // namespace

QString Printed(const QString& text, Mark mark) {
    if (mark != Mark::Comma) {
        return text;
    }
    static const QRegularExpression decimalPoint(u"(?<=\\d)\\.(?=\\d)"_s);
    QString printed = text;
    return printed.replace(decimalPoint, u","_s);
}

QString PressureWords(const PsychrometricTable& table) {
    QString text = QString::fromStdString(table.pressureText);
    if (text.endsWith(QLatin1String(kWholeSuffix))) {
        text.chop(static_cast<int>(std::char_traits<char>::length(kWholeSuffix)));
    }
    return text;
}

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString SpeedText(physics::Ventilation ventilation) {
    return FromView(physics::InstrumentOf(ventilation).speedText);
}

QString SpeedWords(const PsychrometricTable& table) {
    return SpeedText(table.settings.ventilation) + u" м/с"_s;
}

QString InstrumentWords(const PsychrometricTable& table) {
    return FromView(calc::WordsFor(table.settings.ventilation).russianName) + u" психрометр"_s;
}

QString RunningTitle(const PsychrometricTable& table) {
    return u"Психрометрические таблицы · P = %1 гПа · %2, %3"_s.arg(
        PressureWords(table), InstrumentWords(table), SpeedWords(table));
}

QString DryRangeHeader(int fromTenths, int toTenths) {
    if (fromTenths == toTenths) {
        return u"Сухой термометр: %1 °C"_s.arg(Reading(fromTenths));
    }
    return u"Сухой термометр: от %1 до %2 °C"_s.arg(Reading(fromTenths), Reading(toTenths));
}

QString PageNumberText(int pageNumber) {
    return u"стр. %1"_s.arg(pageNumber);
}

QString DryHeadingText(int dryTenths) {
    return u"Сухой t = %1 °C"_s.arg(Reading(dryTenths));
}

QString ContinuedText() {
    return u"продолжение"_s;
}

std::array<QString, 4> ColumnHeads() {
    return {u"t′, °C"_s, u"f, %"_s, u"td, °C"_s, u"e, гПа"_s};
}

QString IceHeadingText() {
    return u"Лёд на смоченном термометре"_s;
}

QString IceMark() {
    return u"Лёд"_s;
}

} // namespace cli::pdf
