#include "cli/station/command_columns.h"

#include "calc/measures.h"

#include <algorithm>
#include <array>

namespace cli {

namespace {

// The result with the window's text of a reading the user gave: the input's name and this.
constexpr std::string_view kShownSuffix = "_shown";

constexpr std::array kPsychrometerInputs = {
    InputRole{Input::Dry, Need::Required},      InputRole{Input::Wet, Need::Required},
    InputRole{Input::Pressure, Need::Optional}, InputRole{Input::Ventilation, Need::Optional},
    InputRole{Input::Ice, Need::Optional},
};
constexpr std::array kPsychrometerResults = {
    ResultRole{kDryCorrectionColumns.correction, Written::WithCertificate, Input::Dry},
    ResultRole{kDryCorrectionColumns.corrected, Written::WithCertificate, Input::Dry},
    ResultRole{kWetCorrectionColumns.correction, Written::WithCertificate, Input::Wet},
    ResultRole{kWetCorrectionColumns.corrected, Written::WithCertificate, Input::Wet},
    ResultRole{"humidity"},
    ResultRole{"dew_point"},
    ResultRole{kSynopColumn, Written::WithSynop},
    ResultRole{"", Written::WithMeasures},
};

constexpr std::array kDewPointInputs = {
    InputRole{Input::Air, Need::Required},      InputRole{Input::DewPoint, Need::OneOf},
    InputRole{Input::Depression, Need::OneOf},  InputRole{Input::Humidity, Need::OneOf},
    InputRole{Input::Pressure, Need::Optional},
};
constexpr std::array kDewPointResults = {
    ResultRole{"dew_point", Written::UnlessConverted, Input::DewPoint},
    ResultRole{"depression", Written::UnlessConverted, Input::Depression},
    ResultRole{"humidity", Written::UnlessConverted, Input::Humidity},
    ResultRole{"air_shown"},
    ResultRole{"dew_point_shown", Written::WhenConverted, Input::DewPoint},
    ResultRole{"depression_shown", Written::WhenConverted, Input::Depression},
    ResultRole{"humidity_shown", Written::WhenConverted, Input::Humidity},
    ResultRole{kSynopColumn, Written::WithSynop},
    ResultRole{"", Written::WithMeasures},
};

constexpr std::array kCommands = {&kPsychrometerColumns, &kDewPointColumns};

} // namespace

const CommandColumns kPsychrometerColumns = {"psychrometer", kPsychrometerInputs,
                                             kPsychrometerResults, FormerResults::None};
const CommandColumns kDewPointColumns = {"dewpoint", kDewPointInputs, kDewPointResults,
                                         FormerResults::ToldByConvertedResult};

bool IsOutputName(std::string_view name) {
    if (name == kStatusColumn) {
        return true;
    }
    for (const CommandColumns* command : kCommands) {
        for (const ResultRole& result : command->results) {
            if (result.when == Written::WithMeasures
                    ? std::any_of(
                          calc::kMeasures.begin(), calc::kMeasures.end(),
                          [name](const calc::MeasureInfo& m) { return m.columnName == name; })
                    : result.name == name) {
                return true;
            }
        }
    }
    return false;
}

std::string ShownName(Input input) {
    return std::string(InputName(input)) + std::string(kShownSuffix);
}

} // namespace cli
