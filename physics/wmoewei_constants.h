#pragma once

// Constants shared by the parts of the WMOEwEi module; not part of its interface.

namespace physics {

// Triple point of water, K: the reference temperature T1 of the Goff-Gratch formulas.
inline constexpr double kTriplePoint = 273.16;

// ln 10, for powers of ten taken as exp(x ln 10).
inline constexpr double kLn10 = 2.302585092994045684;

} // namespace physics
