#include "ui/editfields.h"

namespace editfields {

bool InRange(int tag, double number) {
    if (tag < 1 || tag > kTagCount) {
        return false;
    }
    const auto index = static_cast<std::size_t>(tag);
    // The single-precision bounds widen to double exactly; NaN fails both comparisons.
    const double lowest = EditRange.Lowest[index];
    const double highest = EditRange.Highest[index];
    return lowest <= number && number <= highest;
}

} // namespace editfields
