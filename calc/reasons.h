#pragma once

#include <cstdint>

// Why the calculator refused what it was given, or put another value in its place: told with
// every action's effects and with a psychrometer reading's result, so that a caller learns what
// the calculator decided without deciding it again.
namespace calc {

enum class Reason : std::uint8_t {
    NotANumber,  // a field's text is no number: its previous value comes back
    OutOfRange,  // a field's number lies outside its range (RangeText): as above
    KeyRefused,  // a typed character the field does not take
    TypingLimit, // a typed character that would make the field longer than typing allows
    HumidityOutsideAccepted, // reset to saturation: the humidity lies outside the accepted band
    DewPointTooLow,          // reset to saturation: the dew point lies below the lowest result
    DewPointAboveAir,        // reset to saturation: the dew point lies above the air temperature
    NoSolution,              // the dew-point solver finds no dew point: the humidity tab shows
                             // kNoDewPointText, the dew-point tab resets to saturation
    PressureRaised,          // the air pressure is raised to the vapour pressure for the measures
    IceForced,        // the readings put ice on the wet bulb that the observer did not declare
    IceNotAllowed,    // the observer declared ice where the readings allow none
    IceChoiceWarned,  // ice above freezing or water below it: allowed with a warning
    IceChoiceRefused, // the same outside the zone where both can be: the box goes back
    // A field whose readings a certificate corrects (calc/corrected_entry.h): its previous value
    // comes back.
    NoCorrection,        // the reading lies outside every interval of the certificate
    CorrectedOutOfRange, // the corrected temperature lies outside the field's range
};

// The reasons that leave their field red: a refused entry's previous value brought back, the wet
// bulb reset to saturation, the air pressure raised to the vapour pressure. Each stands as the
// field's explanation (a tooltip, a description) while the field stays red.
constexpr bool LeavesFieldRed(Reason reason) {
    switch (reason) {
    case Reason::NotANumber:
    case Reason::OutOfRange:
    case Reason::NoCorrection:
    case Reason::CorrectedOutOfRange:
    case Reason::HumidityOutsideAccepted:
    case Reason::PressureRaised:
        return true;
    default:
        return false;
    }
}

// A set of reasons.
class Reasons {
public:
    void Add(Reason reason) { bits_ |= Bit(reason); }
    void Remove(Reason reason) { bits_ &= ~Bit(reason); }
    bool Has(Reason reason) const { return (bits_ & Bit(reason)) != 0; }
    bool Empty() const { return bits_ == 0; }
    Reasons& operator|=(Reasons other) {
        bits_ |= other.bits_;
        return *this;
    }
    friend bool operator==(Reasons, Reasons) = default;

private:
    static constexpr std::uint32_t Bit(Reason reason) {
        return std::uint32_t{1} << static_cast<unsigned>(reason);
    }
    std::uint32_t bits_ = 0;
};

} // namespace calc
