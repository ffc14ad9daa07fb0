#include "physics/wetbulb.h"

#include "physics/saturation.h"
#include "physics/units.h"

namespace physics {

namespace {

constexpr double kPercent = 100; // percent per unit fraction, by definition

} // namespace

double WetBulbRelHum(double t, double tw, double P, Ventilation ventilation) noexcept {
    const double wetBulbPressure = Ew(tw + kCelsiusToKelvin);
    const double e = wetBulbPressure -
                     ((CoefficientFor(ventilation) * P) * (t - tw)) * (1 + kWetBulbTempFactor * tw);
    return e / Ew(t + kCelsiusToKelvin) * kPercent;
}

double WetBulbRelHumIce(double t, double tw, double P, Ventilation ventilation) noexcept {
    const double wetBulbPressure = Ei(tw + kCelsiusToKelvin);
    const double e =
        wetBulbPressure - ((kIceCoefFactor * CoefficientFor(ventilation)) * P) * (t - tw);
    return e / Ew(t + kCelsiusToKelvin) * kPercent;
}

} // namespace physics
