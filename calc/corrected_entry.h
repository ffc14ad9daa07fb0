#pragma once

#include "calc/fields.h"
#include "calc/reasons.h"
#include "calc/thermometer_corrections.h"

#include <optional>
#include <string>
#include <string_view>

// A thermometer's field whose readings a calibration certificate corrects: what the observer
// types (or a station's table holds) is the thermometer's reading; the field takes the
// temperature that the certificate gives for it, and every calculation goes on with that. The
// window and tumanika-calc read such a field with this one function, so that both correct alike.
namespace calc {

// What a field with a certificate makes of a typed text.
struct CorrectedEntry {
    // The reading as the field shows it with its correction: present whenever the text is a
    // number that lies within the certificate's intervals (also when the temperature it gives is
    // then refused).
    std::optional<CorrectedReading> corrected;
    // Why the field refuses the text: Reason::NotANumber; Reason::NoCorrection for a reading
    // outside every interval; Reason::CorrectedOutOfRange for a corrected temperature outside the
    // field's range. Nothing when the field takes it.
    std::optional<Reason> refusal;

    // The temperature the calculation uses, degC; only for a text the field takes.
    double Value() const { return corrected->CorrectedValue(); }
};

// The certificates of the psychrometer's two thermometers; nothing for one without.
struct ThermometerCertificates {
    std::optional<CorrectionTable> dryBulb;
    std::optional<CorrectionTable> wetBulb;
};

// Reads the text by the number syntax, looks its reading (rounded to the field's tenths) up in
// the certificate, and checks the corrected temperature against the field's range: the range
// bounds the temperature that is computed with, whichever reading gave it. So 49.9 with a
// correction of +0.2 is refused in the dry-bulb field (50.1 lies above 49.9), and 50.0 with
// -0.2 is taken as 49.8.
CorrectedEntry ReadCorrectedEntry(Field field, std::string_view text, const CorrectionTable& table);

// The span of readings that a certificate corrects, in tenths: its first interval's first
// reading and its last interval's last one.
struct CorrectionSpan {
    long long first = 0;
    long long last = 0;
};
CorrectionSpan SpanOf(const CorrectionTable& table);

// The span as a sentence writes it, both ends with one decimal and the given decimal mark and
// the separator between them: "-20.0 to 20.0".
std::string SpanText(const CorrectionTable& table, std::string_view separator, char decimalMark);

} // namespace calc
