#pragma once

// The solvers with the number of passes they made, for tests and benchmarks. The public
// DewPointFromRelHum and FrostPointFromRelHum return only the value.

#include <optional>

namespace physics::detail {

// Iterations (passes) allowed before a solver gives up: the program's own limit, as it has
// always had it.
inline constexpr int kMaxSolverPasses = 100;

struct SolverOutcome {
    std::optional<float> value; // degrees Celsius; nothing when there is no solution
    int passes; // 0 when the answer needed no iteration (bad argument, saturated air)
};

SolverOutcome DewPointWithPasses(float t, float RH) noexcept;
SolverOutcome FrostPointWithPasses(float t, float RH) noexcept;

} // namespace physics::detail
