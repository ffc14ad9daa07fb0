// The calculator's thermometers with a certificate: their fields read with the correction, the
// reading shown while the observer edits such a field, and the corrected temperature shown again.
#include "calc/calculator.h"
#include "calc/numtext.h"

#include <utility>

namespace calc {

const CorrectionTable* Calculator::CertificateOf(Field field) const {
    const std::optional<CorrectionTable>* certificate = nullptr;
    if (field == Field::DryBulb) {
        certificate = &certificates_.dryBulb;
    } else if (field == Field::WetBulb) {
        certificate = &certificates_.wetBulb;
    }
    return certificate != nullptr && certificate->has_value() ? &**certificate : nullptr;
}

void Calculator::EditingBegins(Field field) {
    const std::size_t index = IndexOf(field);
    FieldState& state = fields_[index];
    if (!corrections_[index] || state.modified || readingShown_[index]) {
        return;
    }
    readingShown_[index] = true;
    state.text = numtext::TenthsText(corrections_[index]->reading);
    // The reading is no corrected temperature: it is drawn as a text typed is.
    if (state.ink == Ink::Purple) {
        state.ink = Ink::Design;
    }
    Changed();
}

void Calculator::ShowCorrectedAgain(Field field) {
    const std::size_t index = IndexOf(field);
    if (!std::exchange(readingShown_[index], false)) {
        return;
    }
    FieldState& state = fields_[index];
    SetFieldText(field, TextOf(field, ValueOf(field)));
    if (state.ink == Ink::Design) {
        state.ink = Ink::Purple;
    }
    Changed();
}

void Calculator::ReadCorrectedField(Field field, const CorrectionTable& certificate) {
    const std::size_t index = IndexOf(field);
    FieldState& state = fields_[index];
    readingShown_[index] = false;
    const CorrectedEntry entry = ReadCorrectedEntry(field, state.text, certificate);
    if (!entry.refusal) {
        corrections_[index] = entry.corrected;
        ShowValue(field, entry.Value(), Ink::Purple);
        state.modified = true; // still changed for the calculation and the field's leaving
        return;
    }
    Alarm();
    Notice refusal{*entry.refusal, field, true, ToldEntry(field, state.text), {}};
    if (entry.corrected) {
        refusal.given = numtext::TenthsText(entry.corrected->reading);
        refusal.certificate.correction = CorrectionText(entry.corrected->correction, '.');
        refusal.certificate.corrected = numtext::TenthsText(entry.corrected->corrected);
    }
    const CorrectionSpan span = SpanOf(certificate);
    refusal.certificate.first = numtext::TenthsText(span.first);
    refusal.certificate.last = numtext::TenthsText(span.last);
    // The previous value comes back, with the reading and correction behind it, in red; its own
    // colour returns once the observer types again.
    ShowValue(field, ValueOf(field), std::nullopt);
    state.ink = ReadingInk(field, state.ink);
    MarkPreviousValueBack(field);
    refusal.kept = state.text;
    Note(std::move(refusal));
    state.modified = true;
}

} // namespace calc
