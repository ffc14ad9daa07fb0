#pragma once

#include "cli/handbook/psychrometric_table.h"

#include <QString>
#include <array>
#include <string_view>

// The handbook's words, in Russian as the observers' handbooks are, and its numbers as the
// program writes them ("-" as the minus, so that a search for "-16,8" finds what the window
// shows), with the handbook's decimal mark put in by Printed as the text is drawn.
namespace cli::pdf {

// The text as printed: every decimal point between two digits becomes the handbook's mark.
QString Printed(const QString& text, Mark mark);

// "1000", "1013.3": the pressure as its field shows it, without a trailing ".0", hPa.
QString PressureWords(const PsychrometricTable& table);
// A text of the program's (UTF-8).
QString FromView(std::string_view text);
// "2" or "0.8", the instrument's speed in m/s.
QString SpeedText(physics::Ventilation ventilation);
// "2 м/с" or "0.8 м/с".
QString SpeedWords(const PsychrometricTable& table);
// "аспирационный психрометр" or "станционный психрометр".
QString InstrumentWords(const PsychrometricTable& table);

// The small line at the top left of every table page: the table's pressure and instrument.
QString RunningTitle(const PsychrometricTable& table);
// "Сухой термометр: от 20.0 до 21.4 °C", or one reading.
QString DryRangeHeader(int fromTenths, int toTenths);
QString PageNumberText(int pageNumber);
// "Сухой t = 20.0 °C"
QString DryHeadingText(int dryTenths);
QString ContinuedText();
// Wet bulb, humidity, dew point, vapour pressure.
std::array<QString, 4> ColumnHeads();
QString IceHeadingText();
// The mark of every reading with ice on the wet bulb.
QString IceMark();

} // namespace cli::pdf
