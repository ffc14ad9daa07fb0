#include "cli/options.h"

#include "calc/instrument_words.h"
#include "cli/help_reference.h"
#include "cli/psychrometric_table.h"
#include "cli/table_run.h"
#include "physics/instruments.h"
#include "version.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tool {

namespace {

constexpr int kExitUsage = kExitError;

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
    "--column says. The input's cells are never changed; the tool only adds columns.\n"
    "\n"
    "psychrometer: columns dry and wet (degC), optionally pressure (hPa), ventilation (";
constexpr const char* kUsageMiddle =
    " m/s) and ice (0 or 1); adds humidity (%), dew_point (degC) and status.\n"
    "  --dry T --wet T       one reading instead of a table\n"
    "  --pressure P          pressure where the table has none (default 1000)\n"
    "  --ventilation V       ";
constexpr const char* kUsageEnd =
    ", where the table has none\n"
    "  --ice 0|1             ice on the wet bulb, where the table has none\n"
    "dewpoint: columns air (degC) and one of dew_point, depression, humidity, optionally\n"
    "  pressure (hPa); adds the other two, air_shown and the driving column's _shown (the\n"
    "  two readings as the window shows them) and status.\n"
    "  --air T and one of --dew-point T, --depression D, --humidity H: one reading\n"
    "  --pressure P          air pressure where the table has none (default 1000)\n"
    "table: a psychrometric table for one pressure and instrument.\n"
    "  --pressure P --ventilation V --dry FROM:TO or --dry T (default -10:40)\n"
    "  --format csv|pdf      (default: -o's extension, else csv)\n"
    "\n"
    "Common options:\n"
    "  --column INPUT=NAME   read INPUT (dry, wet, pressure, ventilation, ice, air, dew_point,\n"
    "                        depression, humidity) from the header's column NAME; repeatable\n"
    "  --columns IN=NAME,... several at once\n"
    "  --replace             compute again into the columns a former run added\n"
    "  --measures            add the thirteen measures of the expert view\n"
    "  -o, --output FILE     write FILE, replaced only when all went well (default: stdout)\n"
    "  --delimiter D         , ; or tab (default: found in the header)\n"
    "  --decimal-mark M      . or , in every cell the tool writes (default: the input's)\n"
    "  --encoding E          utf-8 or windows-1251 (default: UTF-8, or Windows-1251 when the\n"
    "                        header is not UTF-8)\n"
    "  --help                show this help;  --version  show the version\n"
    "Numbers in options may have a decimal comma (--dry 20,5).\n"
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

// "ventilation (2 or\n  0.8 m/s)" and "--ventilation V  2 (aspirated) or 0.8 (station)".
std::string Usage() {
    return kUsageStart + std::string(kColumnNamesReference) + kUsageAfterColumnNames +
           Speeds(" or\n  ", false) + kUsageMiddle + Speeds(" or ", true) + kUsageEnd +
           kFurtherReading;
}

Finished UsageError(const std::string& message) {
    ReportError(message);
    std::fprintf(stderr, "Try 'tumanika-calc --help'.\n");
    return {kExitUsage};
}

std::optional<char> DelimiterOf(const std::string& text) {
    if (text == "tab" || text == "\\t" || text == "\t") {
        return '\t';
    }
    if (text == "," || text == ";") {
        return text[0];
    }
    return std::nullopt;
}

// Checks an option's reading as its field would take it.
std::optional<std::string> FieldProblem(const std::string& option, const std::string& value,
                                        calc::Field field) {
    const Reading reading = ReadCell(value, field, true, true, option);
    if (reading.outcome.status != Status::Ok) {
        return reading.outcome.reason;
    }
    return std::nullopt;
}

// The table command's own rules: a dry-bulb range it can print, the PDF only into a file, and
// none of the options that shape how a table read from the input is answered.
std::optional<std::string> TableProblem(const Options& options) {
    if (!ParseDryRange(options.dryRange)) {
        return "--dry \"" + options.dryRange + "\": " + DryRangeRule();
    }
    if (options.format == "pdf" && options.output == "-") {
        return "--format pdf is written to a file: give -o FILE (not standard output)";
    }
    if (options.measures || options.delimiter || options.ice || !options.columns.empty() ||
        options.replace || options.encoding != Encoding::Detected) {
        return "the table command takes only --pressure, --ventilation, --dry, --format, "
               "--decimal-mark and -o";
    }
    return std::nullopt;
}

// The format that -o's extension names (".csv", ".pdf", any case), if it names one.
std::optional<std::string> FormatOfExtension(const std::string& output) {
    const std::size_t dot = output.rfind('.');
    if (dot == std::string::npos || output.find('/', dot) != std::string::npos) {
        return std::nullopt;
    }
    std::string extension = output.substr(dot + 1);
    for (char& c : extension) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (extension == "csv" || extension == "pdf") {
        return extension;
    }
    return std::nullopt;
}

// One INPUT=NAME of --column or --columns.
std::optional<std::string> AddColumnChoice(const std::string& option, std::string_view choice,
                                           std::vector<ColumnChoice>& choices) {
    const std::size_t equals = choice.find('=');
    const std::optional<Input> input = equals == std::string_view::npos
                                           ? std::nullopt
                                           : InputNamed(Trimmed(choice.substr(0, equals)));
    if (!input || Blank(choice.substr(equals + 1))) {
        return option +
               " takes INPUT=NAME (INPUT one of dry, wet, pressure, ventilation, ice, "
               "air, dew_point, depression, humidity; NAME the header's), not \"" +
               std::string(choice) + "\"";
    }
    choices.push_back({*input, std::string(Trimmed(choice.substr(equals + 1)))});
    return std::nullopt;
}

// -o FILE: an empty name is no file, and is refused before anything is computed.
std::optional<std::string> SetOutput(Options& options, const std::string& file) {
    if (file.empty()) {
        return "-o needs a file name (or - for standard output)";
    }
    options.output = file;
    return std::nullopt;
}

} // namespace

Parsed ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    std::size_t next = 0;
    if (arguments.empty()) {
        return UsageError("a command is needed: psychrometer, dewpoint or table");
    }
    const std::string& first = arguments[next];
    if (first == "--help" || first == "-h") {
        std::fputs(Usage().c_str(), stdout);
        return Finished{kExitOk};
    }
    if (first == "--version") {
        std::printf("tumanika-calc %s\n", TUMANIKA_VERSION);
        return Finished{kExitOk};
    }
    if (first == "psychrometer") {
        options.command = Command::Psychrometer;
    } else if (first == "dewpoint") {
        options.command = Command::DewPoint;
    } else if (first == "table") {
        options.command = Command::Table;
    } else {
        return UsageError("unknown command \"" + first + "\"");
    }
    ++next;

    bool inputGiven = false;
    bool formatGiven = false;
    // The options that take a value, and where it goes.
    const std::map<std::string, std::function<std::optional<std::string>(const std::string&)>>
        valued = {
            {"--dry",
             [&](const std::string& v) {
                 return options.command == Command::Table ? (options.dryRange = v, std::nullopt)
                                                          : (options.dry = v, std::nullopt);
             }},
            {"--wet", [&](const std::string& v) { return options.wet = v, std::nullopt; }},
            {"--pressure",
             [&](const std::string& v) { return options.pressure = v, std::nullopt; }},
            {"--ventilation",
             [&](const std::string& v) -> std::optional<std::string> {
                 if (!InstrumentNamed(WithDecimalPoint(v))) {
                     return "--ventilation takes " + SpeedChoices("or") + " (m/s), not \"" + v +
                            "\"";
                 }
                 options.ventilation = v;
                 return std::nullopt;
             }},
            {"--ice",
             [&](const std::string& v) -> std::optional<std::string> {
                 if (v != "0" && v != "1") {
                     return "--ice takes 0 or 1, not \"" + v + "\"";
                 }
                 options.ice = v == "1";
                 return std::nullopt;
             }},
            {"--air", [&](const std::string& v) { return options.air = v, std::nullopt; }},
            {"--dew-point",
             [&](const std::string& v) {
                 return options.driver = {calc::Field::DewPoint, v}, std::nullopt;
             }},
            {"--depression",
             [&](const std::string& v) {
                 return options.driver = {calc::Field::Depression, v}, std::nullopt;
             }},
            {"--humidity",
             [&](const std::string& v) {
                 return options.driver = {calc::Field::RelativeHumidity, v}, std::nullopt;
             }},
            {"--output", [&](const std::string& v) { return SetOutput(options, v); }},
            {"-o", [&](const std::string& v) { return SetOutput(options, v); }},
            {"--delimiter",
             [&](const std::string& v) -> std::optional<std::string> {
                 options.delimiter = DelimiterOf(v);
                 if (!options.delimiter) {
                     return "--delimiter takes , ; or tab, not \"" + v + "\"";
                 }
                 return std::nullopt;
             }},
            {"--decimal-mark",
             [&](const std::string& v) -> std::optional<std::string> {
                 if (v != "." && v != ",") {
                     return "--decimal-mark takes . or , not \"" + v + "\"";
                 }
                 options.mark = v == "," ? Mark::Comma : Mark::Point;
                 return std::nullopt;
             }},
            {"--format",
             [&](const std::string& v) -> std::optional<std::string> {
                 if (v != "csv" && v != "pdf") {
                     return "--format takes csv or pdf, not \"" + v + "\"";
                 }
                 options.format = v;
                 formatGiven = true;
                 return std::nullopt;
             }},
            {"--column",
             [&](const std::string& v) { return AddColumnChoice("--column", v, options.columns); }},
            {"--columns",
             [&](const std::string& v) -> std::optional<std::string> {
                 for (std::size_t start = 0; start <= v.size();) {
                     const std::size_t comma = std::min(v.find(',', start), v.size());
                     if (std::optional<std::string> problem = AddColumnChoice(
                             "--columns", std::string_view(v).substr(start, comma - start),
                             options.columns)) {
                         return problem;
                     }
                     start = comma + 1;
                 }
                 return std::nullopt;
             }},
            {"--encoding",
             [&](const std::string& v) -> std::optional<std::string> {
                 const std::optional<Encoding> encoding = EncodingNamed(v);
                 if (!encoding) {
                     return "--encoding takes utf-8 or windows-1251, not \"" + v + "\"";
                 }
                 options.encoding = *encoding;
                 return std::nullopt;
             }},
        };

    bool optionsEnded = false;
    for (; next < arguments.size(); ++next) {
        const std::string& argument = arguments[next];
        if (optionsEnded || argument == "-" || argument.rfind('-', 0) != 0) {
            if (inputGiven) {
                return UsageError("only one input file can be given");
            }
            options.input = argument;
            inputGiven = true;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            std::fputs(Usage().c_str(), stdout);
            return Finished{kExitOk};
        }
        if (argument == "--version") {
            std::printf("tumanika-calc %s\n", TUMANIKA_VERSION);
            return Finished{kExitOk};
        }
        if (argument == "--measures") {
            options.measures = true;
            continue;
        }
        if (argument == "--replace") {
            options.replace = true;
            continue;
        }
        std::string name = argument;
        std::optional<std::string> value;
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const auto handler = valued.find(name);
        if (handler == valued.end()) {
            return UsageError("unknown option \"" + argument + "\"");
        }
        if (!value) {
            if (next + 1 >= arguments.size()) {
                return UsageError(name + " needs a value");
            }
            value = arguments[++next];
        }
        if (const std::optional<std::string> problem = handler->second(*value)) {
            return UsageError(*problem);
        }
    }

    // The readings given as options are judged as their fields would judge them only when
    // they stand for a whole table's column; a single reading is a row with its status.
    if (options.pressure) {
        const calc::Field field =
            options.command == Command::Psychrometer || options.command == Command::Table
                ? calc::Field::Pressure
                : calc::Field::AirPressure;
        if (const std::optional<std::string> problem =
                FieldProblem("--pressure", *options.pressure, field)) {
            return UsageError(*problem);
        }
    }
    const bool singlePsychrometer = options.dry || options.wet;
    const bool singleDewPoint = options.air || options.driver;
    if (options.command == Command::Psychrometer && singlePsychrometer) {
        if (!options.dry || !options.wet) {
            return UsageError("a single reading needs both --dry and --wet");
        }
        if (inputGiven) {
            return UsageError("give either a file or --dry and --wet, not both");
        }
    }
    if (options.command == Command::DewPoint && singleDewPoint) {
        if (!options.air || !options.driver) {
            return UsageError("a single reading needs --air and one of --dew-point, "
                              "--depression, --humidity");
        }
        if (inputGiven) {
            return UsageError("give either a file or a single reading, not both");
        }
    }
    if (options.command != Command::Psychrometer && singlePsychrometer &&
        options.command != Command::Table) {
        return UsageError("--dry and --wet belong to the psychrometer command");
    }
    if (options.command != Command::DewPoint && singleDewPoint) {
        return UsageError("--air, --dew-point, --depression and --humidity belong to the "
                          "dewpoint command");
    }
    if (options.command == Command::Table && options.wet) {
        return UsageError("--wet belongs to the psychrometer command");
    }
    if (options.command == Command::Table && inputGiven) {
        return UsageError("the table command reads no input");
    }
    if (options.command == Command::Table) {
        // The file's extension tells the format unless --format does; the two must agree.
        if (const std::optional<std::string> extension = FormatOfExtension(options.output)) {
            if (formatGiven && *extension != options.format) {
                return UsageError("--format " + options.format + " does not fit -o " +
                                  options.output + ": leave out one of them");
            }
            options.format = *extension;
        }
        if (const std::optional<std::string> problem = TableProblem(options)) {
            return UsageError(*problem);
        }
    } else if (FormatOfExtension(options.output) == "pdf") {
        // A text table in a file named .pdf would open as a broken PDF.
        return UsageError("-o " + options.output + ": " + first +
                          " writes a text table, not a PDF (only the table command writes PDFs)");
    }
    return options;
}

} // namespace tool
