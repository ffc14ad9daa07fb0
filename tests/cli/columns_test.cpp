// Which column holds which reading, as a station's clerk or a logger's owner meets it: headers as
// their programs write them, run through the real tumanika-calc. A header either finds its
// columns (and then the row is computed from exactly those cells: every other cell of the row is
// not a number) or the tool stops with the exact message.
#include "tests/cli/process.h"
#include "tests/cli/table/table_files.h"

namespace table_test {
namespace {

struct HeaderCase {
    const char* name;
    const char* command;
    std::string table; // the header and one row
    std::vector<std::string> options;
    // Found: the row's first computed cell; not found: the message on standard error.
    std::string computed;
    std::string message;
};

void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.name;
}

const HeaderCase kHeaderCases[] = {
    {"StationExportInRussian",
     "psychrometer",
     "Дата;Срок;Сухой;Смоченный;Давление\n01.02.2024;03;20;15;1000\n",
     {},
     "59",
     ""},
    {"RussianWithThermometerAndUnits",
     "psychrometer",
     "Сухой термометр (°C);СМОЧЕННЫЙ ТЕРМОМЕТР (°C)\n20;15\n",
     {},
     "59",
     ""},
    {"RussianWithUnitsAfterAComma",
     "psychrometer",
     "Дата;Сухой, °C;Смоченный, °C\n01.02;20;15\n",
     {},
     "59",
     ""},
    {"SemicolonsBetweenNamesWithUnitsAfterCommas",
     "psychrometer",
     "Сухой, °C;Смоченный, °C;Давление, гПа\n20;15;850\n",
     {},
     "61",
     ""},
    {"PressureWithTheCyrillicEr",
     "psychrometer",
     "Сухой;Смоченный;Р, гПа\n20;15;850\n",
     {},
     "61",
     ""},
    {"HandbooksNamesWithThePrime",
     "psychrometer",
     "t сух.;t′;Атм. давление\n20;15;850\n",
     {},
     "61",
     ""},
    {"HandbooksNamesInCapitalsWithTheApostropheAndUnits",
     "psychrometer",
     "T СУХ., °C;T', °C;Давление атм., гПа\n20;15;850\n",
     {},
     "61",
     ""},
    {"WetBulbWithTheModifierLetterPrime", "psychrometer", "t сух.;tʹ\n20;15\n", {}, "59", ""},
    {"HandbooksNamesTypedWithTheCyrillicTe",
     "psychrometer",
     "т сух.;т смоч.;Давление атм.\n20;15;850\n",
     {},
     "61",
     ""},
    {"WetBulbAbbreviatedAfterTheLatinTe", "psychrometer", "t сух.;t смоч.\n20;15\n", {}, "59", ""},
    {"IceWithYo", "psychrometer", "Сухой;Смоченный;Лёд\n-5;-6;1\n", {}, "74", ""},
    {"IceWithoutYo", "psychrometer", "Сухой;Смоченный;Лед\n-5;-6;1\n", {}, "74", ""},
    {"LoggerExport",
     "psychrometer",
     "timestamp,temperature,wet bulb\n2024-02-01T03:00,20,15\n",
     {},
     "59",
     ""},
    {"LoggerUnitsInBrackets",
     "psychrometer",
     "Time,Temperature (°C),Wet_Bulb [°C],Pressure (hPa)\n03:00,20,15,1000\n",
     {},
     "59",
     ""},
    {"ShortNames", "psychrometer", "t,tw,p\n20,15,1000\n", {}, "59", ""},
    {"ColumnOptions",
     "psychrometer",
     "Темп,Влажн. терм.,Прим\n20,15,x\n",
     {"--column", "dry=Темп", "--column", "wet=Влажн. терм."},
     "59",
     ""},
    {"ColumnsOption", "psychrometer", "A,B\n20,15\n", {"--columns", "dry=a,wet=B"}, "59", ""},
    {"ChoiceSettlesADoubt",
     "psychrometer",
     "Сухой,t,wet\nx,20,15\n",
     {"--column", "dry=t"},
     "59",
     ""},
    {"TwoColumnsForOneReading",
     "psychrometer",
     "Сухой,t,wet\n20,20,15\n",
     {},
     "",
     "tumanika-calc: the columns \"Сухой\" and \"t\" could both be dry (the dry-bulb reading): "
     "say which with --column dry=NAME\n"},
    {"SameNameTwice",
     "psychrometer",
     "dry,wet,DRY\n20,15,21\n",
     {},
     "",
     "tumanika-calc: the header has the column \"dry\" more than once: which one to read is "
     "not clear\n"},
    {"UnknownHeader",
     "psychrometer",
     "Дата,Темп,Мокрый\n01.02,20,15\n",
     {},
     "",
     "tumanika-calc: the header has no column for \"dry\" (the dry-bulb reading): it has "
     "\"Дата\", \"Темп\", \"Мокрый\"; the names looked for are dry, dry bulb, t, temperature, "
     "сухой, сухой термометр, температура, t сух., т сух.; name the column with --column "
     "dry=NAME\n"},
    {"ChoiceOfAColumnNotThere",
     "psychrometer",
     "Темп,wet\n20,15\n",
     {"--column", "dry=Сух"},
     "",
     "tumanika-calc: --column dry=Сух: the header has no such column (it has \"Темп\", "
     "\"wet\")\n"},
    {"ChoiceOfAnotherCommandsInput",
     "psychrometer",
     "Темп,wet\n20,15\n",
     {"--column", "air=Темп"},
     "",
     "tumanika-calc: --column air=Темп: the psychrometer command reads dry, wet, pressure, "
     "ventilation, ice\n"},
    {"DewPointInRussian", "dewpoint", "Дата;Воздух;Влажность\n01.02;20;59\n", {}, "11,8", ""},
    {"DewPointAirTemperatureAndDewPoint",
     "dewpoint",
     "Температура воздуха;Точка росы\n20;11,8\n",
     {},
     "8,2",
     ""},
    {"DewPointDepression", "dewpoint", "t;Дефицит точки росы\n20;5\n", {}, "15,0", ""},
    {"DewPointShortNames", "dewpoint", "t,rh\n20,59\n", {}, "11.8", ""},
    {"DewPointTwoDrivers",
     "dewpoint",
     "Воздух;Влажность;Точка росы\n20;59;11,8\n",
     {},
     "",
     "tumanika-calc: the header has both \"Точка росы\" and \"Влажность\": give exactly one of "
     "them, or choose the one to convert from with --column dew_point=NAME\n"},
    {"DewPointDriverChosen",
     "dewpoint",
     "Воздух;Влажность;Точка росы\n20;59;x\n",
     {"--column", "humidity=Влажность"},
     "11,8",
     ""},
    {"DewPointWithoutADriver",
     "dewpoint",
     "air,note\n20,x\n",
     {},
     "",
     "tumanika-calc: the header has no column for any of dew_point, depression, humidity: it "
     "has \"air\", \"note\"; the names looked for are dew point, td, точка росы, depression, "
     "dew point depression, дефицит точки росы, дефицит, humidity, rh, relative humidity, "
     "влажность, относительная влажность; name the column with --column dew_point=NAME\n"},
};

class ColumnsByHeader : public TableFiles, public testing::WithParamInterface<HeaderCase> {};

TEST_P(ColumnsByHeader, TheToolReadsTheRightColumnsOrSaysWhy) {
    const HeaderCase& c = GetParam();
    std::vector<std::string> arguments = {TUMANIKA_CALC, c.command, Write("log.csv", c.table)};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ProcessResult result = RunProcess(Folder(), arguments);
    if (!c.message.empty()) {
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(result.out, "");
        return;
    }
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string header = c.table.substr(0, c.table.find('\n'));
    const std::string row = c.table.substr(header.size() + 1, c.table.size() - header.size() - 2);
    const char delimiter = header.find(';') != std::string::npos ? ';' : ',';
    // The row comes back as it was, the computed cells after it.
    const std::string expectedStart = header + delimiter;
    ASSERT_EQ(result.out.substr(0, expectedStart.size()), expectedStart);
    const std::string computedStart = "\n" + row + delimiter + c.computed + delimiter;
    EXPECT_NE(result.out.find(computedStart), std::string::npos) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Headers, ColumnsByHeader, testing::ValuesIn(kHeaderCases),
                         [](const testing::TestParamInfo<HeaderCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace table_test
