#include "physics/wetbulb.h"

namespace physics {

std::uint8_t Ventilation = 1;

} // namespace physics
