#pragma once

// The humidity measures derived from the saturation vapour pressures (saturation.h): relative
// humidity from the dew point, over water and over ice, the water-vapour density and the four
// ratios of vapour to air. The definitions are the WMO's definitions and specifications of water
// vapour in the atmosphere (Technical Regulations, WMO-No. 49, Volume I, as quoted in the Guide to
// Instruments and Methods of Observation, WMO-No. 8, chapter on the measurement of humidity).
// Pure functions: no state, no allocation, nothing thrown.
//
// Units: temperatures in degrees Celsius; pressures in hPa; relative humidity in percent with
// respect to water unless said otherwise; the ratios in per mille.

#include <optional>

namespace physics {

// Relative humidity over water, percent, of air at t whose dew point is td (both degrees
// Celsius): Ew(td) / Ew(t) * 100. No check: td above t gives more than 100.
double RelHumFromDewPoint(double t, double td) noexcept;

// Humidity with respect to saturation over ice, percent, of air at t whose dew point is td (both
// degrees Celsius): Ew(td) / Ei(t) * 100.
double RelHumIceFromDewPoint(double t, double td) noexcept;

// Relative humidity over water, percent, of air at t degrees Celsius that is saturated over ice:
// Ei(t) / Ew(t) * 100.
double IceSaturation(double t) noexcept;

// Water-vapour density, g/m3, of air at t degrees Celsius with relative humidity RH percent:
// e / (Rv T), Rv = 461.51405 J/(kg K) the specific gas constant of water vapour.
double AbsoluteHumidity(double t, double RH) noexcept;

// The four ratios below take the air temperature t (degrees Celsius), the relative humidity RH
// (percent) and the air pressure P (hPa), form the vapour pressure e = Ew(t) RH / 100 and use
// eps = 0.62198, the ratio of the molar masses of water vapour and dry air. Each returns
// nothing when P is too low for e; the guards differ on purpose, as each says.

// Mass fraction of water vapour, per mille: eps e / (P - (1 - eps) e). Requires (1 - eps) e < P,
// so it gives 1000 at P = e and more than 1000 between (1 - eps) e and e.
std::optional<double> SpecificHumidity(double t, double RH, double P) noexcept;

// Mass of vapour per mass of dry air, per mille: eps e / (P - e). Requires P > e.
std::optional<double> MixingRatio(double t, double RH, double P) noexcept;

// Vapour pressure per dry-air pressure, per mille: e / (P - e). Requires P > e.
std::optional<double> MolarMixingRatio(double t, double RH, double P) noexcept;

// Mole fraction of water vapour, per mille: e / P. Requires P >= e (gives 1000 at P = e).
std::optional<double> MoleFraction(double t, double RH, double P) noexcept;

} // namespace physics
