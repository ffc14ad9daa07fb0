#include "calc/calculator.h"
#include "calc/numtext.h"
#include "calc/synop.h"
#include "calc/text_encoding.h"
#include "calc/window_words.h"

#include <string_view>

// The two copies of the page in view besides the copied line (calculator.cpp): the one for a
// spreadsheet and the synoptic groups.
namespace calc {

namespace {

constexpr char kCellSeparator = '\t';
constexpr char kShownPoint = '.';
// A measure that cannot be computed shows a row of this letter.
constexpr char kNotComputedMark = 'X';

bool IsPlaceholder(std::string_view text) {
    return !text.empty() && text.find_first_not_of(kNotComputedMark) == std::string_view::npos;
}

// A text shown as a spreadsheet gets it: without its blanks, with the decimal mark given; a
// placeholder is an empty cell.
std::string Cell(std::string_view shown, char decimalMark) {
    std::string cell(text::Trimmed(shown));
    if (IsPlaceholder(cell)) {
        return {};
    }
    for (char& c : cell) {
        if (c == kShownPoint) {
            c = decimalMark;
        }
    }
    return cell;
}

// The number a text shows, for the synoptic groups; none for a text that is none.
std::optional<double> ShownNumber(std::string_view text) {
    return numtext::ParseNumber(text::Trimmed(text));
}

class SpreadsheetLine {
public:
    explicit SpreadsheetLine(char decimalMark) : decimalMark_(decimalMark) {}
    void Add(std::string_view shown) {
        if (!first_) {
            line_ += kCellSeparator;
        }
        first_ = false;
        line_ += Cell(shown, decimalMark_);
    }
    std::string Take() && { return std::move(line_); }

private:
    char decimalMark_;
    bool first_ = true;
    std::string line_;
};

} // namespace

std::string Calculator::SpreadsheetCopyLine(char decimalMark, Language language) const {
    SpreadsheetLine line(decimalMark);
    if (page_ == Page::DewPoint) {
        for (Field field :
             {Field::AirTemperature, Field::RelativeHumidity, Field::DewPoint, Field::Depression}) {
            line.Add(FieldOf(field).text);
        }
        if (expertView_) {
            line.Add(FieldOf(Field::AirPressure).text);
            for (const MeasureInfo& measure : kMeasures) {
                line.Add(MeasureText(measure.measure));
            }
        }
    } else {
        for (Field field : {Field::DryBulb, Field::WetBulb, Field::Pressure}) {
            line.Add(FieldOf(field).text);
        }
        line.Add(iceBox_.checked
                     ? words::WordOf("copy-spreadsheet-ice", words::Role::Caption, language)
                     : "");
        line.Add(physics::InstrumentOf(ventilation_).speedText);
        line.Add(humidityText_);
        line.Add(dewPointText_ == kNoDewPointText ? "" : dewPointText_);
    }
    return std::move(line).Take();
}

std::string Calculator::SynopCopyText() const {
    if (page_ == Page::DewPoint) {
        return SynopGroups(ShownNumber(FieldOf(Field::AirTemperature).text),
                           ShownNumber(FieldOf(Field::DewPoint).text));
    }
    const std::optional<double> dewPoint =
        dewPointText_ == kNoDewPointText ? std::nullopt : ShownNumber(dewPointText_);
    return SynopGroups(ShownNumber(FieldOf(Field::DryBulb).text), dewPoint);
}

} // namespace calc
