#include "physics/wetbulb.h"

#include "physics/units.h"
#include "physics/wmoewei.h"

namespace physics {

std::uint8_t Ventilation = 1;

namespace {

constexpr double kPercent = 100;
// Growth of the psychrometer coefficient with the wet-bulb temperature, per degC (water only).
constexpr double kWetBulbTempFactor = 0.00115;
// Share of the coefficient that applies when the wet bulb is iced (dimensionless).
constexpr double kIceCoefFactor = 0.88229;

// Ventilation is a plain byte that anything may write; reading the table with it unchecked
// would read past the two coefficients. Any value but 0 counts as the aspirated instrument,
// as the settings file's true does.
double CurrentCoef() noexcept {
    return VentilationCoef[Ventilation == 0 ? 0 : 1];
}

} // namespace

double WetBulbRelHum(double t, double tw, double P) noexcept {
    const double wetBulbPressure = Ew(tw + kCelsiusToKelvin);
    const double e =
        wetBulbPressure - ((CurrentCoef() * P) * (t - tw)) * (1 + kWetBulbTempFactor * tw);
    return e / Ew(t + kCelsiusToKelvin) * kPercent;
}

double WetBulbRelHumIce(double t, double tw, double P) noexcept {
    const double wetBulbPressure = Ei(tw + kCelsiusToKelvin);
    const double e = wetBulbPressure - ((kIceCoefFactor * CurrentCoef()) * P) * (t - tw);
    return e / Ew(t + kCelsiusToKelvin) * kPercent;
}

} // namespace physics
