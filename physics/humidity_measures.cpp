#include "physics/humidity_measures.h"

#include "physics/saturation.h"

namespace physics {

namespace {

// Units, by their definitions.
constexpr double kPercent = 100;     // percent per unit fraction
constexpr double kPerMille = 1000;   // per mille per unit fraction
constexpr double kGramsPerKg = 1000; // g per kg

// Ratio of the molar masses of water vapour and dry air, 18.0153 / 28.9644 g/mol
// (dimensionless); 0.62198 in the WMO's definitions of the measures of water vapour.
constexpr double kEpsilon = 0.62198077640137548164;
// 1 - kEpsilon, held by itself rather than subtracted.
constexpr double kOneMinusEpsilon = 0.37801922359862451836;
// Specific gas constant of water vapour, J/(kg K): the dry-air gas constant of the ICAO standard
// atmosphere, 287.05287 J/(kg K), divided by kEpsilon.
constexpr double kVapourGasConstant = 461.51405459959034824;

// Vapour pressure, hPa, of air at t degC with relative humidity RH percent.
double VapourPressure(double t, double RH) noexcept {
    return (Ew(Kelvin(t)) * RH) / kPercent;
}

} // namespace

double RelHumFromDewPoint(double t, double td) noexcept {
    return Ew(Kelvin(td)) / Ew(Kelvin(t)) * kPercent;
}

double RelHumIceFromDewPoint(double t, double td) noexcept {
    return Ew(Kelvin(td)) / Ei(Kelvin(t)) * kPercent;
}

double IceSaturation(double t) noexcept {
    const double T = Kelvin(t);
    return Ei(T) / Ew(T) * kPercent;
}

double AbsoluteHumidity(double t, double RH) noexcept {
    // Ew in hPa times RH in percent is the vapour pressure in Pa; Pa / (J/(kg K) * K) is kg/m3.
    return ((Ew(Kelvin(t)) * RH) / kVapourGasConstant) / Kelvin(t) * kGramsPerKg;
}

std::optional<double> SpecificHumidity(double t, double RH, double P) noexcept {
    const double e = VapourPressure(t, RH);
    if (kOneMinusEpsilon * e < P) {
        return (kEpsilon * e) / (P - kOneMinusEpsilon * e) * kPerMille;
    }
    return std::nullopt;
}

std::optional<double> MixingRatio(double t, double RH, double P) noexcept {
    const double e = VapourPressure(t, RH);
    if (P > e) {
        return (kEpsilon * e) / (P - e) * kPerMille;
    }
    return std::nullopt;
}

std::optional<double> MolarMixingRatio(double t, double RH, double P) noexcept {
    const double e = VapourPressure(t, RH);
    if (P > e) {
        return (e * kPerMille) / (P - e);
    }
    return std::nullopt;
}

std::optional<double> MoleFraction(double t, double RH, double P) noexcept {
    const double e = VapourPressure(t, RH);
    if (P >= e) {
        return (e * kPerMille) / P;
    }
    return std::nullopt;
}

} // namespace physics
