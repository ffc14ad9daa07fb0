#include "cli/station/measure_cells.h"

#include "cli/station/cells.h"

#include <algorithm>
#include <array>
#include <string>

namespace cli {

namespace {

// The measures over ice, which have no value above this air temperature, degC.
constexpr double kHighestIcedAir = 0.0;
constexpr std::array kIceMeasures = {calc::Measure::SaturationPressureOverIce,
                                     calc::Measure::SaturationDeficitOverIce,
                                     calc::Measure::IceSaturation, calc::Measure::FrostPoint,
                                     calc::Measure::RelativeHumidityOverIce};

bool OverIce(calc::Measure measure) {
    return std::find(kIceMeasures.begin(), kIceMeasures.end(), measure) != kIceMeasures.end();
}

} // namespace

void AppendMeasures(const calc::MeasureResults& measures, double airTemperature, std::size_t first,
                    RowResult& result) {
    std::string missing;
    for (std::size_t i = 0; i < calc::kMeasureCount; ++i) {
        const calc::MeasureInfo& info = calc::kMeasures[i];
        const std::size_t index = calc::IndexOf(info.measure);
        std::string& cell = result.computed[first + i];
        if (measures.values[index]) {
            cell.assign(WithoutPadding(measures.texts[index]));
            continue;
        }
        cell.clear();
        if (!(OverIce(info.measure) && airTemperature > kHighestIcedAir)) {
            missing += (missing.empty() ? "" : ", ") + std::string(info.columnName);
        }
    }
    if (!missing.empty() && result.outcome.status == Status::Ok) {
        result.outcome = {Status::MeasureMissing, "no value for " + missing + " at these readings"};
    }
}

} // namespace cli
