#include "physics/mathaux.h"

#include <cmath>
#include <limits>

namespace physics {

double Power(double Base, double Exponent) noexcept {
    if (Exponent < 0) {
        return 1.0 / Power(Base, -Exponent);
    }
    if (Base == 1) {
        return 1;
    }
    if (Exponent == 0) {
        return 1;
    }
    if (Base == 0) {
        return 0;
    }
    // The power is exp(Exponent * ln Base): the logarithm of a negative base is undefined,
    // whatever the exponent; std::pow would quietly answer whole exponents instead.
    if (Base < 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::pow(Base, Exponent);
}

} // namespace physics
