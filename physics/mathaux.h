#pragma once

namespace physics {

// Base raised to the real power Exponent, tested in this order:
//   Exponent < 0  -> 1 / Power(Base, -Exponent);
//   Base = 1      -> 1 (for every Exponent);
//   Exponent = 0  -> 1 (so Power(0, 0) and Power(-2, 0) are 1);
//   Base = 0      -> 0;
//   otherwise     -> Base ** Exponent, rounded as the C library's pow rounds it, so that
//                    Power(10, 2) is exactly 100 and Power(10, -2) exactly 0.01.
// There is no special case for whole exponents: a negative Base with a non-zero Exponent is
// outside the domain and gives NaN (Power(-2, 2) is NaN, not 4); Base 0 with a negative
// Exponent gives +infinity. Nothing is thrown.
double Power(double Base, double Exponent) noexcept;

} // namespace physics
