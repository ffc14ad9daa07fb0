#include "calc/corrected_entry.h"

#include "calc/numtext.h"

namespace calc {

CorrectedEntry ReadCorrectedEntry(Field field, std::string_view text,
                                  const CorrectionTable& table) {
    CorrectedEntry entry;
    const std::optional<double> number = numtext::ParseNumber(text);
    if (!number) {
        // A number too large for a double is written in the syntax and lies outside every
        // interval; anything else is no number at all.
        entry.refusal = numtext::HasNumberSyntax(text) ? Reason::NoCorrection : Reason::NotANumber;
        return entry;
    }
    entry.corrected = CorrectReading(table, *number);
    if (!entry.corrected) {
        entry.refusal = Reason::NoCorrection;
    } else if (!InRange(field, entry.corrected->CorrectedValue())) {
        entry.refusal = Reason::CorrectedOutOfRange;
    }
    return entry;
}

CorrectionSpan SpanOf(const CorrectionTable& table) {
    if (table.intervals.empty()) {
        return {};
    }
    return {table.intervals.front().first, table.intervals.back().last};
}

std::string SpanText(const CorrectionTable& table, std::string_view separator, char decimalMark) {
    const CorrectionSpan span = SpanOf(table);
    return numtext::TenthsText(span.first, decimalMark) + std::string(separator) +
           numtext::TenthsText(span.last, decimalMark);
}

} // namespace calc
