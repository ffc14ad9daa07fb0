// Station files as spreadsheets and station programs write them, run through the real
// tumanika-calc: notes and titles above the header of any length, the header looked for among
// the first rows, and the columns --replace may fill again and those it must leave alone.
#include "tests/cli/process.h"
#include "tests/cli/table/table_files.h"

namespace table_test {
namespace {

constexpr const char* kProgram = "tumanika-calc: ";

// A preamble larger than the tool holds: it is written back as it is read.
constexpr std::size_t kLongPreambleBytes = 3 * 1024 * 1024;
// The rows looked at for the header.
constexpr int kRowsLookedAt = 20;

std::string CommentLines(std::size_t bytes) {
    std::string lines;
    for (int i = 0; lines.size() < bytes; ++i) {
        lines += "# Метеостанция Курск, наблюдение " + std::to_string(i) + "\n";
    }
    return lines;
}

std::string TitleRows(int count) {
    std::string rows;
    for (int i = 0; i < count; ++i) {
        rows += "Журнал наблюдений, лист " + std::to_string(i) + "\n";
    }
    return rows;
}

class StationFiles : public TableFiles {
protected:
    ProcessResult Run(const std::string& table, std::vector<std::string> options = {}) {
        std::vector<std::string> arguments = {TUMANIKA_CALC, "psychrometer",  "--pressure",
                                              "1000",        "--ventilation", "2"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(Write("журнал.csv", table));
        return RunProcess(Folder(), arguments);
    }
};

TEST_F(StationFiles, ALongPreambleOfNotesComesBackWholeAboveTheTable) {
    const std::string notes = CommentLines(kLongPreambleBytes);
    const ProcessResult result = Run(notes + "dry,wet\n20,15\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, notes + "dry,wet,humidity,dew_point,status\n20,15,59,11.8,ok\n");
}

TEST_F(StationFiles, ALongPreambleWithoutTheColumnsLeavesTheOutputFileAsItWas) {
    Write("результат.csv", "прежний\n");
    const ProcessResult result =
        Run(CommentLines(kLongPreambleBytes) + "Дата,Темп\n1,2\n", {"-o", "результат.csv"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(Read("результат.csv"), "прежний\n");
    EXPECT_EQ(Names(), (std::set<std::string>{"журнал.csv", "результат.csv"}));
}

TEST_F(StationFiles, MegabytesOfEmptyLinesAloneAreAnEmptyInput) {
    const ProcessResult result = Run(std::string(kLongPreambleBytes, '\n'));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string(kProgram) + "the input is empty: a header row is expected\n");
}

TEST_F(StationFiles, EmptyLinesBeforeTheHeaderComeBackAsTheyWere) {
    const std::string blank = std::string(kLongPreambleBytes, '\n') + "\r\n\r\n";
    const ProcessResult result = Run(blank + "dry,wet\n20,15\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, blank + "dry,wet,humidity,dew_point,status\n20,15,59,11.8,ok\n");
}

TEST_F(StationFiles, TheHeaderIsFoundBelowNineteenTitleRows) {
    const std::string titles = TitleRows(kRowsLookedAt - 1);
    const ProcessResult result = Run(titles + "Сухой;Смоченный\n20;15\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, titles + "Сухой;Смоченный;humidity;dew_point;status\n20;15;59;11,8;ok\n");
}

TEST_F(StationFiles, BelowTwentyTitleRowsTheFirstRowIsTakenForTheHeaderAndNamed) {
    const ProcessResult result = Run(TitleRows(kRowsLookedAt) + "Сухой;Смоченный\n20;15\n");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("it has \"Журнал наблюдений\", \"лист 0\";"), std::string::npos)
        << result.err;
}

// A test case's name, as the table of cases gives it.
constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// A column whose name is one the output adds, with --replace: filled again only when it is
// exactly the tool's own and not read; otherwise refused, naming it, and the file left alone.
struct ReplaceCase {
    const char* name;
    const char* command;
    std::string table;
    std::vector<std::string> options;
    std::string message; // empty: computed again into the column
};

void PrintTo(const ReplaceCase& c, std::ostream* out) {
    *out << c.name;
}

const ReplaceCase kReplaceCases[] = {
    {"AFormerRunsColumnsAreFilledAgain",
     "psychrometer",
     "dry,wet,humidity,dew_point,status\n20,15,1,1,ok\n",
     {},
     ""},
    {"AStationsStatusColumnStaysItsOwn",
     "psychrometer",
     "dry,wet,Status\n20,15,passed\n",
     {},
     "the input's column \"Status\" is not the tool's own \"status\" (the case differs): it "
     "stays as it is, and the output cannot add \"status\" beside it: rename the column in the "
     "input, or choose another for the results with --column status=NAME"},
    {"AHygrometersHumidityColumnStaysItsOwn",
     "psychrometer",
     "dry,wet,Humidity\n20,15,57\n",
     {},
     "the input's column \"Humidity\" is not the tool's own \"humidity\" (the case differs): it "
     "stays as it is, and the output cannot add \"humidity\" beside it: rename the column in the "
     "input, or choose another for the results with --column humidity=NAME"},
    {"TheDryReadingsReadFromAColumnNamedHumidityStay",
     "psychrometer",
     "humidity,wet\n20,15\n",
     {"--column", "dry=humidity"},
     "the column \"humidity\" is read as an input and is never written to, but the output adds "
     "a column of that name: rename the column in the input, or choose another for the results "
     "with --column humidity=NAME"},
    {"AColumnChosenForAnotherResultDoesNotTakeTheStatus",
     "dewpoint",
     "air,dew_point,status\n20,15,x\n",
     {"--column", "air_shown=status"},
     "--column air_shown=\"status\": the output adds a column of that name, \"status\": choose "
     "another column for air_shown, or one for status with --column status=NAME"},
    {"TheAirReadFromAColumnNamedDewPointStays",
     "dewpoint",
     "dew_point,humidity\n9,59\n",
     {"--column", "air=dew_point"},
     "the column \"dew_point\" is read as an input and is never written to, but the output adds "
     "a column of that name: rename the column in the input, or choose another for the results "
     "with --column dew_point=NAME"},
};

class ReplaceColumns : public TableFiles, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceColumns, ReplaceFillsOnlyTheToolsOwnColumns) {
    const ReplaceCase& c = GetParam();
    std::vector<std::string> arguments = {TUMANIKA_CALC, c.command, "--replace"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {Write("log.csv", c.table), "-o", "log.csv"});
    const ProcessResult result = RunProcess(Folder(), arguments);
    if (c.message.empty()) {
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(Read("log.csv"), "dry,wet,humidity,dew_point,status\n20,15,59,11.8,ok\n");
        return;
    }
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, kProgram + c.message + "\n");
    EXPECT_EQ(Read("log.csv"), c.table);
    // Without --replace the same column is refused in the same words.
    arguments.erase(arguments.begin() + 2);
    EXPECT_EQ(RunProcess(Folder(), arguments).err, kProgram + c.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(Columns, ReplaceColumns, testing::ValuesIn(kReplaceCases), CaseName);

// Results into the sheet's own columns (--column OUTPUT=NAME): empty cells filled, a value of
// the sheet's own kept and its row flagged unless --replace, no English column added.
// A run of the tool over a table: the output and the exit code it ends with.
struct RunCase {
    const char* name;
    const char* command;
    std::string table;
    std::vector<std::string> options;
    int exitCode;
    std::string out;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<std::string> kSheetColumns = {"--column", "humidity=Влажность, %", "--column",
                                                "dew_point=Точка росы, °C"};

const RunCase kChosenColumnCases[] = {
    {"EmptyCellsAreFilled", "psychrometer",
     "Сухой;Смоченный;Влажность, %;Точка росы, °C\n20;15;;\n", kSheetColumns, 0,
     "Сухой;Смоченный;Влажность, %;Точка росы, °C;status\n20;15;59;11,8;ok\n"},
    {"AValueOfTheSheetsOwnIsKeptAndFlagged", "psychrometer",
     "Сухой;Смоченный;Влажность, %;Точка росы, °C\n20;15;57;\n20;15;59;11,8\n", kSheetColumns, 1,
     "Сухой;Смоченный;Влажность, %;Точка росы, °C;status\n20;15;57;11,8;cell_kept\n"
     "20;15;59;11,8;ok\n"},
    {"ReplaceWritesTheResultOverIt",
     "psychrometer",
     "Сухой;Смоченный;Влажность, %;Точка росы, °C\n20;15;57;\n",
     {"--column", "humidity=Влажность, %", "--column", "dew_point=Точка росы, °C", "--replace"},
     0,
     "Сухой;Смоченный;Влажность, %;Точка росы, °C;status\n20;15;59;11,8;ok\n"},
    {"ReplaceKeepsTheSheetsValueWhereTheRowHasNoResult",
     "psychrometer",
     "Сухой;Смоченный;Влажность, %;Точка росы, °C\n-25;15;57;3,1\n20;15;57;11,8;x\n",
     {"--column", "humidity=Влажность, %", "--column", "dew_point=Точка росы, °C", "--replace"},
     1,
     "Сухой;Смоченный;Влажность, %;Точка росы, °C;status\n-25;15;57;3,1;out_of_range\n"
     "20;15;57;11,8;wrong_field_count;x\n"},
    {"TheStatusIntoTheSheetsColumn",
     "psychrometer",
     "Сухой;Смоченный;Итог\n20;15;\n",
     {"--column", "status=Итог"},
     0,
     "Сухой;Смоченный;Итог;humidity;dew_point\n20;15;ok;59;11,8\n"},
    {"DewPointFromHumidityIntoTheSheetsColumn",
     "dewpoint",
     "Воздух;Влажность;Точка росы\n20;59;\n",
     {"--column", "humidity=Влажность", "--column", "dew_point=Точка росы"},
     0,
     "Воздух;Влажность;Точка росы;depression;air_shown;humidity_shown;status\n"
     "20;59;11,8;8,2;20,0;59;ok\n"},
};

class ChosenColumns : public TableFiles, public testing::WithParamInterface<RunCase> {};

TEST_P(ChosenColumns, ResultsGoIntoTheColumnsTheUserNamed) {
    const RunCase& c = GetParam();
    std::vector<std::string> arguments = {TUMANIKA_CALC, c.command,       "--pressure",
                                          "1000",        "--ventilation", "2"};
    if (std::string_view(c.command) == "dewpoint") {
        arguments.resize(4);
    }
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(Write("журнал.csv", c.table));
    const ProcessResult result = RunProcess(Folder(), arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_EQ(result.out, c.out);
}

INSTANTIATE_TEST_SUITE_P(Columns, ChosenColumns, testing::ValuesIn(kChosenColumnCases), CaseName);

// The tool's output run again with --replace is computed into the same bytes: every column
// the tool added found again as its own, no row computed from cells the tool made up.
const RunCase kRunAgainCases[] = {
    {"TheDewPointsOutputWithTheQuantitiesItAdded",
     "dewpoint",
     "air,dew_point\n20,15\n",
     {},
     0,
     "air,dew_point,depression,humidity,air_shown,dew_point_shown,status\n"
     "20,15,5.0,73,20.0,15.0,ok\n"},
    {"TheDewPointsOutputFromASheetsHumidity",
     "dewpoint",
     "Воздух;Влажность, %\n20;59\n",
     {},
     0,
     "Воздух;Влажность, %;dew_point;depression;air_shown;humidity_shown;status\n"
     "20;59;11,8;8,2;20,0;59;ok\n"},
    {"TheDewPointsOutputWithTheDriverChosen",
     "dewpoint",
     "air;td;Влажность\n20;15;73\n",
     {"--column", "dew_point=td"},
     0,
     "air;td;Влажность;depression;humidity;air_shown;dew_point_shown;status\n"
     "20;15;73;5,0;73;20,0;15,0;ok\n"},
    {"TheDewPointsOutputBesideASheetsOwnShownColumn",
     "dewpoint",
     "air;Влажность;dew_point_shown\n20;59;x\n",
     {},
     0,
     "air;Влажность;dew_point_shown;dew_point;depression;air_shown;humidity_shown;status\n"
     "20;59;x;11,8;8,2;20,0;59;ok\n"},
    {"TheDewPointsOutputWithItsShownColumnChosen",
     "dewpoint",
     "air;dew_point;Показано\n20;15;\n",
     {"--column", "dew_point_shown=Показано"},
     0,
     "air;dew_point;Показано;depression;humidity;air_shown;status\n20;15;15,0;5,0;73;20,0;ok\n"},
    {"TheDewPointsOutputBesideASheetsOwnShownAndDepressionColumns",
     "dewpoint",
     "air;Дефицит;depression;dew_point_shown\n20;5;x;y\n",
     {},
     0,
     "air;Дефицит;depression;dew_point_shown;dew_point;humidity;air_shown;depression_shown;status\n"
     "20;5;x;y;15,0;73;20,0;5,0;ok\n"},
    {"AShortRowFilledUpWithEmptyCells",
     "psychrometer",
     "dry,wet,pressure\n21,16\n20,15,1000\n",
     {"--pressure", "1000", "--ventilation", "2"},
     1,
     "dry,wet,pressure,humidity,dew_point,status\n21,16,,,,wrong_field_count\n"
     "20,15,1000,59,11.8,ok\n"},
    {"ATitleWhoseQuoteOpensAFieldOnlyUnderAnotherDelimiter",
     "psychrometer",
     "Журнал;\"Курск\ndry,wet\n20,\"15\"\n",
     {"--pressure", "1000", "--ventilation", "2"},
     0,
     "Журнал;\"Курск\ndry,wet,humidity,dew_point,status\n20,\"15\",59,11.8,ok\n"},
    {"ATitleQuotedOverTwoLinesAboveCellsTheToolQuotes",
     "psychrometer",
     "Журнал,\"Курск\nст. 5\"\ndry,wet\n20,15\n",
     {"--pressure", "1000", "--ventilation", "2", "--decimal-mark", ","},
     0,
     "Журнал,\"Курск\nст. 5\"\ndry,wet,humidity,dew_point,status\n20,15,59,\"11,8\",ok\n"},
};

class RunAgain : public TableFiles, public testing::WithParamInterface<RunCase> {};

TEST_P(RunAgain, TheOutputRunAgainWithReplaceGivesTheSameBytes) {
    const RunCase& c = GetParam();
    std::vector<std::string> arguments = {TUMANIKA_CALC, c.command};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(Write("журнал.csv", c.table));
    const ProcessResult first = RunProcess(Folder(), arguments);
    EXPECT_EQ(first.exitCode, c.exitCode) << first.err;
    EXPECT_EQ(first.out, c.out);
    arguments.back() = Write("результат.csv", first.out);
    arguments.insert(arguments.begin() + 2, "--replace");
    const ProcessResult again = RunProcess(Folder(), arguments);
    EXPECT_EQ(again.exitCode, c.exitCode) << again.err;
    EXPECT_EQ(again.out, c.out);
}

INSTANTIATE_TEST_SUITE_P(Columns, RunAgain, testing::ValuesIn(kRunAgainCases), CaseName);

// A quote that a title opens and leaves open would close at the first quoted cell below: the
// same rows would be read otherwise once the tool's quoted results are there.
TEST_F(StationFiles, ATitleThatLeavesAQuoteOpenIsReportedWithTheDelimiterFoundOrGiven) {
    const std::string table = "Журнал,\"Курск\ndry,wet\n20,15\n";
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"--delimiter", ","}}) {
        const ProcessResult result = Run(table, options);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  std::string(kProgram) + "line 1: quoted field not closed before the header\n");
    }
}

// A row that the look-ahead passes over as one line may start inside a title's quote and open a
// quote of its own there that runs on into the header: the dewpoint results added to the
// header's line (dew_point) would make that row the header of the output read again.
TEST_F(StationFiles, ATitleRowThatOpensAQuoteIntoTheHeaderIsReported) {
    const std::string table = "Журнал,\"Курск\nair,\"\nair,\"rh\"\n20,59\n";
    const ProcessResult result =
        RunProcess(Folder(), {TUMANIKA_CALC, "dewpoint", Write("журнал.csv", table)});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              std::string(kProgram) + "line 2: quoted field not closed before the header\n");
}

TEST_F(StationFiles, AShortRowFilledUpBeforeIsComputedOnlyOnceItsStatusIsEmptied) {
    const ProcessResult result = Run("dry,wet,pressure,humidity,dew_point,status\n"
                                     "21,16,,,,wrong_field_count\n"
                                     "20,15,1000,,,\n",
                                     {"--replace"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "dry,wet,pressure,humidity,dew_point,status\n"
                          "21,16,,,,wrong_field_count\n"
                          "20,15,1000,59,11.8,ok\n");
    EXPECT_EQ(result.err,
              std::string(kProgram) +
                  "line 2: wrong_field_count: a former run found fewer cells in this row than in "
                  "the header and filled it up with empty ones: mend the row and empty its status "
                  "cell to have it computed\n" +
                  kProgram + "1 of 2 rows flagged\n");
}

TEST_F(StationFiles, AResultIsNeverWrittenIntoAColumnThatIsRead) {
    const ProcessResult result = Run("dry,wet\n20,15\n", {"--column", "humidity=dry"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err,
              std::string(kProgram) + "--column humidity=dry: the column is read as dry\n");
}

} // namespace
} // namespace table_test
