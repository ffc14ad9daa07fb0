#include "cli/usage.h"

#include "calc/instrument_words.h"
#include "cli/help_reference.h"
#include "physics/instruments.h"

#include <string_view>

namespace cli {

namespace {

// The help, in parts around the instruments' speeds, which come from their table, and around
// the references to the documentation, which differ between the systems.
constexpr const char* kUsageStart =
    "Usage: tumanika-calc psychrometer [OPTION]... [FILE]\n"
    "       tumanika-calc dewpoint [OPTION]... [FILE]\n"
    "       tumanika-calc table [OPTION]...\n"
    "The humidity calculator's numbers, exactly as its window shows them, for one reading or\n"
    "a whole table of readings (CSV, semicolon- or tab-separated; FILE or - is standard input).\n"
    "Columns are found by their usual names, Russian or English (see ";
constexpr const char* kUsageAfterColumnNames =
    "), or as\n"
    "--column says, in the first row that names them (rows above it, such as a title, are\n"
    "kept as they are). The input's cells are never changed; the tool only adds columns.\n"
    "A value the table does not give and no option sets (the pressure, the instrument, water\n"
    "on a wet bulb at 0 or below) is taken as the window takes it and said on standard error.\n"
    "\n"
    "psychrometer: columns dry and wet (degC), optionally pressure (hPa), ventilation (";
constexpr const char* kUsageMiddle =
    " m/s) and ice (1 or 0, or a station's Russian word for ice\n"
    "  or water, listed with the names); adds humidity (%), dew_point (degC) and status.\n"
    "  --dry T --wet T       one reading instead of a table\n"
    "  --pressure P          pressure where the table has none (default 1000)\n"
    "  --ventilation V       ";
constexpr const char* kUsageEnd =
    ", where the table has none\n"
    "  --ice 0|1             ice on the wet bulb, where the table has none\n"
    "  --dry-corrections FILE, --wet-corrections FILE\n"
    "                        the thermometer's certificate (rows from;to;correction, degC):\n"
    "                        its readings are corrected before anything is computed; adds\n"
    "                        dry_correction and dry_corrected (wet_...) before humidity\n"
    "dewpoint: columns air (degC) and one of dew_point, depression, humidity, optionally\n"
    "  pressure (hPa); adds the other two, air_shown and the driving column's _shown (the\n"
    "  two readings as the window shows them) and status.\n"
    "  --air T and one of --dew-point T, --depression D, --humidity H: one reading\n"
    "  --pressure P          air pressure where the table has none (default 1000)\n"
    "table: a psychrometric table for one pressure and instrument.\n"
    "  --pressure P --ventilation V --dry FROM:TO or --dry T (default -10:40)\n"
    "  --format csv|pdf      (default: -o's extension, else csv)\n"
    "  --delimiter D         of the CSV (default ,); with ; the numbers take a decimal comma\n"
    "\n"
    "Common options:\n"
    "  --column INPUT=NAME   read INPUT (dry, wet, pressure, ventilation, ice, air, dew_point,\n"
    "                        depression, humidity) from the header's column NAME; repeatable\n"
    "  --column OUTPUT=NAME  write OUTPUT (humidity, dew_point, status...) into the header's\n"
    "                        column NAME instead of a new column: its empty cells are filled,\n"
    "                        a value of its own is kept and the row flagged (unless --replace)\n"
    "  --columns IN=NAME,... several at once\n"
    "  --replace             compute again into the columns a former run added (named exactly\n"
    "                        as the tool names them) and over the values of --column OUTPUT's\n"
    "  --measures            add the thirteen measures of the expert view\n"
    "  --synop               add synop: the SYNOP groups 1snTTT 2snTdTdTd of the air\n"
    "                        temperature (psychrometer: the dry bulb) and the dew point\n"
    "  -o, --output FILE     write FILE, replaced only when all went well (default: stdout)\n"
    "  --delimiter D         , ; or tab (default: found in the header)\n"
    "  --decimal-mark M      . or , in every cell the tool writes (default: the input's)\n"
    "  --encoding E          utf-8 or windows-1251 (default: UTF-8, or Windows-1251 when the\n"
    "                        header is not UTF-8)\n"
    "  --help                show this help;  --version  show the version\n"
    "Numbers in options may have a decimal comma (--dry 20,5), numbers in options and cells\n"
    "digit groups (1 013,2).\n"
    "\n"
    "Exit status: 0 every row ok, 1 some rows flagged (see the status column and standard\n"
    "error), 2 a usage or input/output error. ";

// The instruments' speeds in the table's order with separator between them, each followed by
// its English name in brackets when named.
std::string Speeds(std::string_view separator, bool named) {
    std::string speeds;
    for (const physics::Instrument& instrument : physics::kInstruments) {
        if (!speeds.empty()) {
            speeds.append(separator);
        }
        speeds.append(instrument.speedText);
        if (named) {
            speeds.append(" (")
                .append(calc::WordsFor(instrument.ventilation).englishName)
                .append(")");
        }
    }
    return speeds;
}

} // namespace

// "ventilation (2 or\n  0.8 m/s)" and "--ventilation V  2 (aspirated) or 0.8 (station)".
std::string Usage() {
    return kUsageStart + std::string(kColumnNamesReference) + kUsageAfterColumnNames +
           Speeds(" or\n  ", false) + kUsageMiddle + Speeds(" or ", true) + kUsageEnd +
           kFurtherReading;
}

} // namespace cli
