#pragma once

// The Goff-Gratch formulas for the saturation vapour pressure over a plane surface of pure water
// and of pure ice, as the coefficients of log10 of the pressure in hPa, with the absolute
// temperature T in kelvin. Source: the form adopted by the World Meteorological Organization in
// its Technical Regulations (WMO-No. 49, Volume I), referred to the triple point of
// water, after J. A. Goff and S. Gratch (Transactions of the American Society of Heating and
// Ventilating Engineers, 1946). Ew and Ei compute them; the handbook of tumanika-calc prints
// them from here.
//
//   log10 Ew = kWaterA (1 - T1/T) - kWaterB log10(T/T1)
//            + kWaterC [1 - 10^(kWaterCExp (T/T1 - 1))]
//            + kWaterD [10^(kWaterDExp (1 - T1/T)) - 1] + kLog10PressureAtT1
//   log10 Ei = kIceA (T1/T - 1) - kIceB log10(T1/T) + kIceC (1 - T/T1) + kLog10PressureAtT1
//
// Every coefficient is dimensionless: the temperatures enter only as the ratios T/T1 and T1/T.
namespace physics::goff_gratch {

// Triple point of water, K: the reference temperature T1 of both formulas.
inline constexpr double kTriplePoint = 273.16;

// Over water.
inline constexpr double kWaterA = 10.79574;
inline constexpr double kWaterB = 5.02800;
inline constexpr double kWaterC = 1.50475e-4;
inline constexpr double kWaterCExp = -8.2969;
inline constexpr double kWaterD = 4.2873e-4;
inline constexpr double kWaterDExp = 4.76955;

// Over ice.
inline constexpr double kIceA = -9.09685;
inline constexpr double kIceB = 3.56654;
inline constexpr double kIceC = 0.87682;

// log10 of the saturation pressure at T1, common to water and ice: 10^0.78614 = 6.1115 hPa.
inline constexpr double kLog10PressureAtT1 = 0.78614;

} // namespace physics::goff_gratch
