// `tumanika-calc table` as CSV, run as a user runs it: the rows against the psychrometer
// command, handbook values, where the ice rows are, where every column of readings stops, and
// the usage errors.
#include "tests/table_command/process.h"
#include "tests/table_command/table_text.h"
#include "tests/table_io/table_files.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace table_test {
namespace {

constexpr const char* kCalc = TUMANIKA_CALC;
// One row of this many is checked against the psychrometer command.
constexpr std::size_t kSampleEvery = 50;
// The table rounds the expert view's vapour pressure to 0.1 hPa: at most half of it away from
// the label, in millionths of a hPa.
constexpr std::int64_t kHalfTenthMillionths = 50'000;
constexpr std::string_view kResetStatus = "saturation_reset";

// A reading from its tenths, as the table writes it.
std::string Reading(int tenths) {
    return (tenths < 0 ? "-" : "") + std::to_string(std::abs(tenths) / 10) + "." +
           std::to_string(std::abs(tenths) % 10);
}

int Tenths(const std::string& reading) {
    return static_cast<int>(*Millionths(reading) / 100'000);
}

const std::vector<std::string> kHeader = {"dry",      "wet",      "ice", "vapour_pressure",
                                          "humidity", "dew_point"};

class TableCommand : public TableFiles {
protected:
    ProcessResult Calc(std::vector<std::string> arguments,
                       const EnvironmentChanges& changes = {}) const {
        arguments.insert(arguments.begin(), kCalc);
        return RunProcess(Folder(), arguments, changes);
    }

    // The table for these options, from standard output.
    CsvTable Table(std::vector<std::string> options) const {
        options.insert(options.begin(), "table");
        const ProcessResult result = Calc(options);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const CsvTable table = ParseCsv(result.out);
        EXPECT_EQ(table.header, kHeader);
        return table;
    }
};

// A reading pair of the table, by its key.
struct Key {
    std::string dry, wet, ice;
    auto operator<=>(const Key&) const = default;
};

std::map<Key, std::vector<std::string>> ByKey(const CsvTable& table) {
    std::map<Key, std::vector<std::string>> rows;
    for (const std::vector<std::string>& row : table.rows) {
        rows[{row[0], row[1], row[2]}] = row;
    }
    return rows;
}

struct Instrument {
    const char* pressure;
    const char* ventilation;
};

void PrintTo(const Instrument& instrument, std::ostream* out) {
    *out << instrument.pressure << " hPa, " << instrument.ventilation << " m/s";
}

class CsvAgainstPsychrometer : public TableCommand,
                               public testing::WithParamInterface<Instrument> {};

TEST_P(CsvAgainstPsychrometer, SampledRowsAreWhatThePsychrometerCommandShows) {
    const auto [pressure, ventilation] = GetParam();
    const ProcessResult made = Calc(
        {"table", "--pressure", pressure, "--ventilation", ventilation, "-o", Path("table.csv")});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(Names(), std::set<std::string>{"table.csv"}); // no temporary file left
    const std::string text = Read("table.csv");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('"'), std::string::npos);
    ASSERT_TRUE(text.ends_with('\n'));
    const CsvTable table = ParseCsv(text);
    ASSERT_EQ(table.header, kHeader);
    ASSERT_GT(table.rows.size(), kSampleEvery);

    // The sampled rows, the last one too, go to the psychrometer command as one table.
    std::vector<std::size_t> sampled;
    for (std::size_t i = 0; i < table.rows.size(); i += kSampleEvery) {
        sampled.push_back(i);
    }
    sampled.push_back(table.rows.size() - 1);
    std::string input = "dry,wet,ice\n";
    for (const std::size_t i : sampled) {
        input += table.rows[i][0] + "," + table.rows[i][1] + "," + table.rows[i][2] + "\n";
    }
    Write("sample.csv", input);
    const ProcessResult measured =
        Calc({"psychrometer", "--measures", "--pressure", pressure, "--ventilation", ventilation,
              "-o", Path("measures.csv"), Path("sample.csv")});
    // Every reading is one the window takes; the rows whose frost point the solver does not
    // find (a row of X in the expert view) have it empty and say so.
    ASSERT_TRUE(measured.exitCode == 0 || measured.exitCode == 1) << measured.err;
    const CsvTable measures = ParseCsv(Read("measures.csv"));
    ASSERT_EQ(measures.rows.size(), sampled.size());
    const std::size_t humidity = measures.Column("humidity");
    const std::size_t dewPoint = measures.Column("dew_point");
    const std::size_t vapour = measures.Column("vapour_pressure");
    const std::size_t status = measures.Column("status");
    ASSERT_NE(vapour, std::string::npos);
    for (std::size_t n = 0; n < sampled.size(); ++n) {
        const std::vector<std::string>& row = table.rows[sampled[n]];
        const std::vector<std::string>& shown = measures.rows[n];
        SCOPED_TRACE("dry " + row[0] + ", wet " + row[1] + ", ice " + row[2]);
        EXPECT_TRUE(shown[status] == "ok" || (shown[status] == "measure_missing" &&
                                              shown[measures.Column("frost_point")].empty()))
            << shown[status];
        EXPECT_EQ(row[4], shown[humidity]);
        EXPECT_EQ(row[5], shown[dewPoint]);
        // One decimal of the value the label shows with four significant digits.
        const std::optional<std::int64_t> printed = Millionths(row[3]);
        const std::optional<std::int64_t> label = Millionths(shown[vapour]);
        ASSERT_TRUE(printed && label) << row[3] << " " << shown[vapour];
        EXPECT_EQ(row[3].size() - row[3].find('.'), 2u) << row[3];
        EXPECT_LE(std::abs(*printed - *label), kHalfTenthMillionths)
            << row[3] << " against the label " << shown[vapour];
    }
}

INSTANTIATE_TEST_SUITE_P(Instruments, CsvAgainstPsychrometer,
                         testing::Values(Instrument{"1000", "2"}, Instrument{"850", "0.8"},
                                         Instrument{"1013.25", "2"}),
                         [](const testing::TestParamInfo<Instrument>& info) {
                             std::string name = std::string("hPa") + info.param.pressure + "_ms" +
                                                info.param.ventilation;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// Values an observer knows from the printed tables for 1000 hPa.
struct HandbookCase {
    const char* ventilation;
    const char* dry;
    const char* wet;
    const char* ice;
    const char* humidity;
    const char* dewPoint;
};

TEST_F(TableCommand, HandbookValuesAt1000Hectopascals) {
    const HandbookCase cases[] = {
        {"2", "20.0", "15.0", "0", "59", "11.8"},
        {"0.8", "20.0", "15.0", "0", "56", "11.0"},
        {"2", "-15.0", "-15.0", "1", "86", "-16.8"},
    };
    for (const HandbookCase& c : cases) {
        SCOPED_TRACE(std::string(c.ventilation) + " m/s, dry " + c.dry + ", wet " + c.wet);
        const auto rows = ByKey(Table({"--pressure", "1000", "--ventilation", c.ventilation,
                                       "--dry", std::string(c.dry) + ":" + c.dry}));
        const auto found = rows.find({c.dry, c.wet, c.ice});
        ASSERT_NE(found, rows.end());
        EXPECT_EQ(found->second[4], c.humidity);
        EXPECT_EQ(found->second[5], c.dewPoint);
    }
}

// Ice on the wet bulb where the window lets the observer choose it, or takes it by itself.
TEST_F(TableCommand, IceRowsWhereTheWindowAllowsThem) {
    struct Case {
        const char* dry;
        bool water;
        bool ice;
        const char* highestIcedWet; // the first ice row's wet bulb (above the dry bulb in frost)
    };
    const Case cases[] = {
        {"6.0", true, false, ""},      {"5.9", true, true, "0.0"},     {"0.1", true, true, "0.0"},
        {"-10.0", true, true, "-9.7"}, {"-10.1", false, true, "-9.8"},
    };
    const CsvTable table = Table({"--dry", "-10.1:6.0"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("dry ") + c.dry);
        std::vector<std::string> icedWet;
        bool water = false;
        for (const std::vector<std::string>& row : table.rows) {
            if (row[0] == c.dry) {
                water = water || row[2] == "0";
                if (row[2] == "1") {
                    icedWet.push_back(row[1]);
                }
            }
        }
        EXPECT_EQ(water, c.water);
        EXPECT_EQ(!icedWet.empty(), c.ice);
        if (c.ice) {
            ASSERT_FALSE(icedWet.empty());
            EXPECT_EQ(icedWet.front(), c.highestIcedWet);
        }
    }
}

// Every column of readings (one dry-bulb reading, water or ice) starts at the top, goes down in
// steps of 0.1 without a gap and stops at the last humidity of at least 1 %: the next reading
// down is one the window resets to saturation.
TEST_F(TableCommand, ColumnsRunDownToTheLastHumidityOfOnePercent) {
    const CsvTable table = Table({"--dry", "-20:49.9"});
    ASSERT_FALSE(table.rows.empty());
    EXPECT_EQ(table.rows.front()[0], "-20.0");
    EXPECT_EQ(table.rows.back()[0], "49.9");
    std::string beyond = "dry,wet,ice\n";
    std::string above = "dry,wet,ice\n";
    std::size_t columns = 0;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const std::vector<std::string>& row = table.rows[i];
        const auto sameColumn = [&row](const std::vector<std::string>& other) {
            return other[0] == row[0] && other[2] == row[2];
        };
        const bool first = i == 0 || !sameColumn(table.rows[i - 1]);
        const bool last = i + 1 == table.rows.size() || !sameColumn(table.rows[i + 1]);
        SCOPED_TRACE("dry " + row[0] + ", wet " + row[1] + ", ice " + row[2]);
        EXPECT_GE(std::stoi(row[4]), 1);
        if (first && row[2] == "0") {
            // Water from the dry-bulb reading, where it is saturated air.
            EXPECT_EQ(Tenths(row[1]), Tenths(row[0]));
            EXPECT_EQ(row[4], "100");
        } else if (first) {
            // Ice from the highest reading the window takes: at least the dry-bulb reading or
            // 0.0, whichever is lower; the reading above it is refused.
            EXPECT_GE(Tenths(row[1]), std::min(Tenths(row[0]), 0));
            above += row[0] + "," + Reading(Tenths(row[1]) + 1) + ",1\n";
        } else {
            EXPECT_EQ(Tenths(table.rows[i - 1][1]) - Tenths(row[1]), 1);
        }
        if (last) {
            ++columns;
            beyond += row[0] + "," + Reading(Tenths(row[1]) - 1) + "," + row[2] + "\n";
        }
    }
    Write("beyond.csv", beyond);
    const ProcessResult result = Calc({"psychrometer", Path("beyond.csv")});
    EXPECT_EQ(result.exitCode, 1); // every row flagged
    const CsvTable shown = ParseCsv(result.out);
    ASSERT_EQ(shown.rows.size(), columns);
    for (const std::vector<std::string>& row : shown.rows) {
        EXPECT_EQ(row[shown.Column("status")], kResetStatus) << row[0] << " " << row[1];
    }
    Write("above.csv", above);
    const ProcessResult aboveResult = Calc({"psychrometer", Path("above.csv")});
    EXPECT_EQ(aboveResult.exitCode, 1); // every row flagged
    for (const std::vector<std::string>& row : ParseCsv(aboveResult.out).rows) {
        EXPECT_TRUE(row.back() == kResetStatus || row.back() == "ice_not_allowed")
            << row[0] << " " << row[1] << " " << row.back();
    }
}

// With ice on the wet bulb in nearly saturated winter air the ice-bulb reading can lie above the
// dry-bulb reading: the block starts at the highest reading the psychrometer command computes,
// and the reading above it is reset to saturation.
TEST_F(TableCommand, IceBlocksStartAtTheHighestReadingTheCalculatorAccepts) {
    for (const char* ventilation : {"2", "0.8"}) {
        for (const char* dry : {"-20.0", "-10.0", "-5.0"}) {
            SCOPED_TRACE(std::string("dry ") + dry + ", " + ventilation + " m/s");
            const CsvTable table = Table({"--dry", dry, "--ventilation", ventilation});
            const auto firstIce = std::find_if(table.rows.begin(), table.rows.end(),
                                               [](const auto& row) { return row[2] == "1"; });
            ASSERT_NE(firstIce, table.rows.end());
            const int top = Tenths((*firstIce)[1]);
            EXPECT_GT(top, Tenths(dry));
            Write("top.csv", std::string("dry,wet,ice\n") + dry + "," + Reading(top) + ",1\n" +
                                 dry + "," + Reading(top + 1) + ",1\n");
            const ProcessResult result =
                Calc({"psychrometer", "--ventilation", ventilation, Path("top.csv")});
            const CsvTable shown = ParseCsv(result.out);
            ASSERT_EQ(shown.rows.size(), 2u) << result.err;
            EXPECT_EQ(shown.rows[0].back(), "ok");
            EXPECT_EQ(shown.rows[0][shown.Column("humidity")], (*firstIce)[4]);
            EXPECT_EQ(shown.rows[1].back(), kResetStatus);
        }
    }
}

// The printed standard's worked rows for the station instrument in frost.
TEST_F(TableCommand, WorkedWinterRowsOfTheStationInstrumentAreInTheTable) {
    const std::map<Key, std::vector<std::string>> rows =
        ByKey(Table({"--dry", "-20", "--ventilation", "0.8", "--pressure", "1000"}));
    for (const auto& [wet, humidity] : {std::pair{"-19.8", "95"}, std::pair{"-19.9", "89"}}) {
        const auto row = rows.find({"-20.0", wet, "1"});
        ASSERT_NE(row, rows.end()) << wet;
        EXPECT_EQ(row->second[4], humidity) << wet;
    }
}

TEST_F(TableCommand, RangeEndsAreTheReadingsGiven) {
    struct Case {
        const char* range;
        const char* first;
        const char* last;
    };
    const Case cases[] = {{"-20:-20", "-20.0", "-20.0"},
                          {"49.9:49.9", "49.9", "49.9"},
                          {"+5:5.1", "5.0", "5.1"},
                          {"-0.5:0.5", "-0.5", "0.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        const CsvTable table = Table({"--dry", c.range});
        ASSERT_FALSE(table.rows.empty());
        EXPECT_EQ(table.rows.front()[0], c.first);
        EXPECT_EQ(table.rows.back()[0], c.last);
    }
}

// A refused command line writes nothing: the file named by -o stays as it was.
TEST_F(TableCommand, OneDryReadingAndDecimalCommasInOptionsGiveTheSameTable) {
    const CsvTable one = Table({"--dry", "10"});
    ASSERT_FALSE(one.rows.empty());
    for (const std::vector<std::string>& row : one.rows) {
        EXPECT_EQ(row[0], "10.0");
    }
    EXPECT_EQ(Table({"--dry", "9,5:10", "--pressure", "1013,2", "--ventilation", "0,8"}).rows,
              Table({"--dry", "9.5:10", "--pressure", "1013.2", "--ventilation", "0.8"}).rows);
}

TEST_F(TableCommand, DecimalCommaMarkQuotesTheCsvNumbers) {
    const ProcessResult result = Calc({"table", "--dry", "10", "--decimal-mark", ","});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("\n\"10,0\",\"10,0\",0,\"12,3\",100,\"10,0\"\n"), std::string::npos)
        << result.out.substr(0, 200);
}

// What a Russian spreadsheet opens: semicolons between the cells, decimal commas unquoted.
TEST_F(TableCommand, SemicolonDelimiterWritesUnquotedDecimalCommas) {
    const char* expected = "dry;wet;ice;vapour_pressure;humidity;dew_point\n"
                           "10,0;10,0;0;12,3;100;10,0\n";
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--delimiter", ";"},
          std::vector<std::string>{"--delimiter", ";", "--decimal-mark", ","}}) {
        std::vector<std::string> arguments = {"table", "--dry", "10"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProcessResult result = Calc(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out.substr(0, std::string_view(expected).size()), expected);
    }
    const ProcessResult points =
        Calc({"table", "--dry", "10", "--delimiter", ";", "--decimal-mark", "."});
    EXPECT_NE(points.out.find("\n10.0;10.0;0;12.3;100;10.0\n"), std::string::npos);
}

TEST_F(TableCommand, UsageErrorsExitWithTwoAndWriteNothing) {
    struct Case {
        std::vector<std::string> options;
        const char* message;
        bool intoExistingFile = true; // -o names the file that must stay as it was
    };
    const Case cases[] = {
        {{"--dry", "10:"}, "--dry \"10:\""},
        {{"--dry", "10:5"}, "FROM not above TO"},
        {{"--dry", "-20.1:0"}, "from -20.0 to 49.9"},
        {{"--dry", "0:50"}, "from -20.0 to 49.9"},
        {{"--dry", "1.25:2"}, "at most one decimal"},
        {{"--dry", "a:b"}, "expected FROM:TO"},
        {{"--dry", "1e1:20"}, "expected FROM:TO"},
        {{"--format", "pdf"}, "give -o FILE", false},
        {{"--format", "pdf", "-o", "-"}, "not standard output", false},
        {{"--format", "xls"}, "--format takes csv or pdf"},
        {{"--ventilation", "1"}, "--ventilation takes 2 or 0.8"},
        {{"--pressure", "500"}, "500"},
        {{"--measures"}, "takes only"},
        {{"--ice", "1"}, "takes only"},
        {{"--column", "dry=T"}, "takes only"},
        {{"--replace"}, "takes only"},
        {{"--format", "pdf", "-o", "table.csv"}, "--format pdf does not fit -o table.csv", false},
        {{"readings.csv"}, "reads no input"},
        {{"--delimiter", ";", "--format", "pdf", "-o", "table.pdf"}, "the PDF has none", false},
        {{"--delimiter", "|"}, "--delimiter takes , ; or tab"},
    };
    const std::string former = "kept\n";
    Write("existing.csv", former);
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"table"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        if (c.intoExistingFile) {
            arguments.insert(arguments.end(), {"-o", Path("existing.csv")});
        }
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ProcessResult result = Calc(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
        EXPECT_EQ(Read("existing.csv"), former);
        EXPECT_EQ(Names(), std::set<std::string>{"existing.csv"});
    }
}

// The CSV is made without Qt: a window system that cannot be reached changes nothing.
TEST_F(TableCommand, CsvNeedsNoWindowSystem) {
    const ProcessResult result = Calc(
        {"table", "--dry", "0:1", "-o", Path("table.csv")},
        {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.err.empty()) << result.err;
    EXPECT_FALSE(ParseCsv(Read("table.csv")).rows.empty());
}

} // namespace
} // namespace table_test
