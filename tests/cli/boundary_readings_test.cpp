// Readings at the edges of what the calculator takes, run through the real tumanika-calc: for
// every reason a row is flagged, the reading just past an edge and the one just inside it. Each
// case is named after the status it shows; the flagged one shows it in the status column and in
// the sentence on standard error and ends with 1, the one inside is computed and ends with 0.
#include "tests/cli/process.h"
#include "tests/cli/table/table_files.h"

namespace table_test {
namespace {

struct BoundaryCase {
    const char* name; // the status, then the edge
    const char* command;
    std::string header;
    std::string row;
    std::vector<std::string> options;
    std::string status;   // the status column's word
    std::string sentence; // what standard error says of the row; none for an ok row
};

void PrintTo(const BoundaryCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr char kReading[] = "dry,wet,pressure,ventilation,ice";

const BoundaryCase kBoundaryCases[] = {
    {"Ok_DryAtItsHighest", "psychrometer", kReading, "49.9,45,1000,2,", {}, "ok", ""},
    {"OutOfRange_DryAboveItsHighest",
     "psychrometer",
     kReading,
     "50,45,1000,2,",
     {},
     "out_of_range",
     "dry 50 is outside -20.0 to 49.9"},
    {"Ok_DryAtItsLowest", "psychrometer", kReading, "-20,-20.5,1000,2,", {}, "ok", ""},
    {"OutOfRange_DryBelowItsLowest",
     "psychrometer",
     kReading,
     "-20.1,-20.5,1000,2,",
     {},
     "out_of_range",
     "dry -20.1 is outside -20.0 to 49.9"},
    {"Ok_PressureAtItsHighest", "psychrometer", kReading, "20,15,1100,2,", {}, "ok", ""},
    {"OutOfRange_PressureAboveItsHighest",
     "psychrometer",
     kReading,
     "20,15,1100.1,2,",
     {},
     "out_of_range",
     "pressure 1100.1 is outside 550.0 to 1100.0"},
    {"Ok_PressureAtItsLowest", "psychrometer", kReading, "20,15,550,2,", {}, "ok", ""},
    {"OutOfRange_PressureBelowItsLowest",
     "psychrometer",
     kReading,
     "20,15,549.9,2,",
     {},
     "out_of_range",
     "pressure 549.9 is outside 550.0 to 1100.0"},
    {"MissingValue_DryEmpty",
     "psychrometer",
     kReading,
     ",15,1000,2,",
     {},
     "missing_value",
     "dry is empty"},
    {"NotANumber_LetterInDry",
     "psychrometer",
     kReading,
     "2o,15,1000,2,",
     {},
     "not_a_number",
     "dry \"2o\" is not a number"},
    {"Ok_StationInstrument", "psychrometer", kReading, "20,15,1000,0.8,", {}, "ok", ""},
    {"BadVentilation_NeitherInstrument",
     "psychrometer",
     kReading,
     "20,15,1000,1,",
     {},
     "bad_ventilation",
     "ventilation \"1\" is neither 2 nor 0.8"},
    {"BadIce_NeitherNoNorYes",
     "psychrometer",
     kReading,
     "20,15,1000,2,0.5",
     {},
     "bad_ice",
     "ice \"0.5\" is neither ice (1, л, лёд, лед, да, есть) nor water (0, в, вода, нет)"},
    {"Ok_IceWithDryJustBelowSix", "psychrometer", kReading, "5.9,0,1000,2,1", {}, "ok", ""},
    {"IceNotAllowed_DryAtSix",
     "psychrometer",
     kReading,
     "6,0,1000,2,1",
     {},
     "ice_not_allowed",
     "ice on the wet bulb needs the wet bulb at 0.0 or below and the dry bulb below 6.0"},
    {"IceNotAllowed_WetAboveFreezing",
     "psychrometer",
     kReading,
     "5.9,0.1,1000,2,1",
     {},
     "ice_not_allowed",
     "ice on the wet bulb needs the wet bulb at 0.0 or below and the dry bulb below 6.0"},
    {"Ok_WaterAtMinusTen", "psychrometer", kReading, "-10,-10.5,1000,2,0", {}, "ok", ""},
    {"IceForcedOn_WaterBelowMinusTen",
     "psychrometer",
     kReading,
     "-10.1,-10.5,1000,2,0",
     {},
     "ice_forced_on",
     "below -10.0 the window takes the wet bulb as iced"},
    {"Ok_WetAsWarmAsDry", "psychrometer", kReading, "20,20,1000,2,", {}, "ok", ""},
    {"SaturationReset_WetAboveDry",
     "psychrometer",
     kReading,
     "20,21,1000,2,",
     {},
     "saturation_reset",
     "the readings give a humidity outside 0.5 to 100.5 %"},
    {"WrongFieldCount_TooFewCells",
     "psychrometer",
     kReading,
     "20,15",
     {},
     "wrong_field_count",
     "2 cells where the header has 5"},
    {"Ok_AirAtItsHighest", "dewpoint", "air,dew_point", "55,20", {}, "ok", ""},
    {"OutOfRange_AirAboveItsHighest",
     "dewpoint",
     "air,dew_point",
     "55.1,20",
     {},
     "out_of_range",
     "air 55.1 is outside -90.0 to 55.0"},
    {"Ok_AirAtItsLowest", "dewpoint", "air,dew_point", "-90,-95", {}, "ok", ""},
    {"OutOfRange_AirBelowItsLowest",
     "dewpoint",
     "air,dew_point",
     "-90.1,-95",
     {},
     "out_of_range",
     "air -90.1 is outside -90.0 to 55.0"},
    {"Ok_HumidityAtItsHighest", "dewpoint", "air,humidity", "20,100", {}, "ok", ""},
    {"OutOfRange_HumidityAboveItsHighest",
     "dewpoint",
     "air,humidity",
     "20,101",
     {},
     "out_of_range",
     "humidity 101 is outside 1 to 100"},
    {"Ok_NoDepression", "dewpoint", "air,depression", "20,0", {}, "ok", ""},
    {"OutOfRange_NegativeDepression",
     "dewpoint",
     "air,depression",
     "20,-0.1",
     {},
     "out_of_range",
     "depression -0.1 is outside 0.0 to 100.0"},
    {"Ok_DewPointAtTheAirTemperature", "dewpoint", "air,dew_point", "20,20", {}, "ok", ""},
    {"DewPointAboveAir_ByOneTenth",
     "dewpoint",
     "air,dew_point",
     "20,20.1",
     {},
     "dew_point_above_air",
     "the dew point lies above the air temperature"},
    {"SaturationReset_DepressionLeavingTooLittleVapour",
     "dewpoint",
     "air,depression",
     "-40,100",
     {},
     "saturation_reset",
     "the conversion gives a humidity outside 0.5 to 100.5 % or a dew point below -150"},
    {"Ok_PressureAboveTheVapourPressure",
     "dewpoint",
     "air,dew_point,pressure",
     "30,30,43",
     {"--measures"},
     "ok",
     ""},
    {"PressureRaised_PressureBelowTheVapourPressure",
     "dewpoint",
     "air,dew_point,pressure",
     "30,30,42",
     {"--measures"},
     "pressure_raised",
     "the pressure is below the vapour pressure; the measures use 42.4 hPa"},
};

class ReadingAtAnEdge : public TableFiles, public testing::WithParamInterface<BoundaryCase> {};

TEST_P(ReadingAtAnEdge, IsFlaggedWithItsReasonOrComputed) {
    const BoundaryCase& c = GetParam();
    std::vector<std::string> arguments = {TUMANIKA_CALC, c.command,
                                          Write("log.csv", c.header + "\n" + c.row + "\n")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ProcessResult result = RunProcess(Folder(), arguments);

    const std::string rowStart = "\n" + c.row + ",";
    const std::size_t row = result.out.find(rowStart);
    ASSERT_NE(row, std::string::npos) << result.out;
    const std::string line = result.out.substr(row + 1, result.out.find('\n', row + 1) - row - 1);
    EXPECT_EQ(line.substr(line.rfind(',') + 1), c.status) << line;
    if (c.sentence.empty()) {
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "tumanika-calc: line 2: " + c.status + ": " + c.sentence +
                                  "\ntumanika-calc: 1 of 1 row flagged\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, ReadingAtAnEdge, testing::ValuesIn(kBoundaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace table_test
