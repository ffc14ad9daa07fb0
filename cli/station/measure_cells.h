#pragma once

#include "calc/measures.h"
#include "cli/station/row_result.h"

#include <cstddef>

// The thirteen measures of the expert view in a row's cells (--measures).
namespace cli {

// Writes the measures into result.computed from `first` on, as the expert view's labels show
// them without the blanks that pad them. A measure without a value (where the labels show a row
// of X) is an empty cell: the measures over ice above 0 degC, where they do not apply, and any
// other, which the row's status then names (measure_missing), unless it says more already.
void AppendMeasures(const calc::MeasureResults& measures, double airTemperature, std::size_t first,
                    RowResult& result);

} // namespace cli
