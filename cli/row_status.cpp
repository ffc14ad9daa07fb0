#include "cli/row_status.h"

namespace tool {

std::string_view StatusWord(Status status) {
    switch (status) {
    case Status::Ok:
        return "ok";
    case Status::MissingValue:
        return "missing_value";
    case Status::NotANumber:
        return "not_a_number";
    case Status::OutOfRange:
        return "out_of_range";
    case Status::BadVentilation:
        return "bad_ventilation";
    case Status::BadIce:
        return "bad_ice";
    case Status::IceNotAllowed:
        return "ice_not_allowed";
    case Status::IceForcedOn:
        return "ice_forced_on";
    case Status::SaturationReset:
        return "saturation_reset";
    case Status::DewPointAboveAir:
        return "dew_point_above_air";
    case Status::NoSolution:
        return "no_solution";
    case Status::PressureRaised:
        return "pressure_raised";
    case Status::WrongFieldCount:
        return "wrong_field_count";
    }
    return "unknown";
}

bool Computed(Status status) {
    return status == Status::Ok || status == Status::IceForcedOn ||
           status == Status::PressureRaised;
}

} // namespace tool
