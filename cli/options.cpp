#include "cli/options.h"

#include "cli/common/exit_status.h"
#include "cli/common/report.h"
#include "cli/handbook/psychrometric_table.h"
#include "cli/station/certificate_file.h"
#include "cli/station/command_columns.h"
#include "cli/usage.h"
#include "physics/instruments.h"
#include "platform/streams.h"
#include "version.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

namespace {

constexpr int kExitUsage = kExitError;

Finished UsageError(const std::string& message) {
    ReportError(message);
    platform::WriteText(stderr, "Try 'tumanika-calc --help'.\n");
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
    if (options.measures || options.synop || options.ice || !options.columns.empty() ||
        options.replace || options.encoding != Encoding::Detected) {
        return "the table command takes only --pressure, --ventilation, --dry, --format, "
               "--delimiter, --decimal-mark and -o";
    }
    if (options.format == "pdf" && options.delimiter) {
        return "--delimiter shapes the CSV table: the PDF has none";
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

// One INPUT=NAME or OUTPUT=NAME of --column or --columns.
std::optional<std::string> AddColumnChoice(const std::string& option, std::string_view choice,
                                           std::vector<ColumnChoice>& choices) {
    const std::size_t equals = choice.find('=');
    const std::string what = equals == std::string_view::npos
                                 ? std::string()
                                 : std::string(Trimmed(choice.substr(0, equals)));
    if ((!InputNamed(what) && !IsOutputName(what)) || Blank(choice.substr(equals + 1))) {
        return option +
               " takes INPUT=NAME (INPUT one of dry, wet, pressure, ventilation, ice, "
               "air, dew_point, depression, humidity; NAME the header's) or OUTPUT=NAME (a "
               "column the command adds, such as humidity, dew_point or status, into the "
               "header's NAME), not \"" +
               std::string(choice) + "\"";
    }
    choices.push_back({what, std::string(Trimmed(choice.substr(equals + 1)))});
    return std::nullopt;
}

// The command line as it is read: the options so far, and what the cross-checks need to know.
struct Parsing {
    Options options;
    bool inputGiven = false;
    bool formatGiven = false;
};

using Problem = std::optional<std::string>;

Problem SetDry(Parsing& p, const std::string& v) {
    if (p.options.command == Command::Table) {
        p.options.dryRange = v;
    } else {
        p.options.dry = v;
    }
    return std::nullopt;
}
Problem SetWet(Parsing& p, const std::string& v) {
    p.options.wet = v;
    return std::nullopt;
}
Problem SetPressure(Parsing& p, const std::string& v) {
    p.options.pressure = v;
    return std::nullopt;
}
Problem SetVentilation(Parsing& p, const std::string& v) {
    const physics::Instrument* instrument = InstrumentNamed(WithDecimalPoint(v));
    if (!instrument) {
        return "--ventilation takes " + SpeedChoices("or") + " (m/s), not \"" + v + "\"";
    }
    p.options.ventilation = VentilationChoice{instrument->ventilation, v};
    return std::nullopt;
}
Problem SetIce(Parsing& p, const std::string& v) {
    if (v != "0" && v != "1") {
        return "--ice takes 0 or 1, not \"" + v + "\"";
    }
    p.options.ice = v == "1";
    return std::nullopt;
}
// A correction file is read whole before the table, which standard input may hold: "-" is no
// file of corrections.
Problem SetCorrections(std::string_view option, std::optional<std::string>& file,
                       const std::string& v) {
    if (v.empty() || v == "-") {
        return std::string(option) + " needs the name of a file of corrections";
    }
    file = v;
    return std::nullopt;
}
Problem SetDryCorrections(Parsing& p, const std::string& v) {
    return SetCorrections(kDryCorrectionsOption, p.options.dryCorrections, v);
}
Problem SetWetCorrections(Parsing& p, const std::string& v) {
    return SetCorrections(kWetCorrectionsOption, p.options.wetCorrections, v);
}
Problem SetAir(Parsing& p, const std::string& v) {
    p.options.air = v;
    return std::nullopt;
}
template <calc::Field field> Problem SetDriver(Parsing& p, const std::string& v) {
    p.options.driver = {field, v};
    return std::nullopt;
}
// -o FILE: an empty name is no file, and is refused before anything is computed.
Problem SetOutput(Parsing& p, const std::string& v) {
    if (v.empty()) {
        return "-o needs a file name (or - for standard output)";
    }
    p.options.output = v;
    return std::nullopt;
}
Problem SetDelimiter(Parsing& p, const std::string& v) {
    p.options.delimiter = DelimiterOf(v);
    if (!p.options.delimiter) {
        return "--delimiter takes , ; or tab, not \"" + v + "\"";
    }
    return std::nullopt;
}
Problem SetDecimalMark(Parsing& p, const std::string& v) {
    if (v != "." && v != ",") {
        return "--decimal-mark takes . or , not \"" + v + "\"";
    }
    p.options.mark = v == "," ? Mark::Comma : Mark::Point;
    return std::nullopt;
}
Problem SetFormat(Parsing& p, const std::string& v) {
    if (v != "csv" && v != "pdf") {
        return "--format takes csv or pdf, not \"" + v + "\"";
    }
    p.options.format = v;
    p.formatGiven = true;
    return std::nullopt;
}
Problem AddColumn(Parsing& p, const std::string& v) {
    return AddColumnChoice("--column", v, p.options.columns);
}
Problem AddColumns(Parsing& p, const std::string& v) {
    for (std::size_t start = 0; start <= v.size();) {
        const std::size_t comma = std::min(v.find(',', start), v.size());
        if (Problem problem = AddColumnChoice(
                "--columns", std::string_view(v).substr(start, comma - start), p.options.columns)) {
            return problem;
        }
        start = comma + 1;
    }
    return std::nullopt;
}
Problem SetEncoding(Parsing& p, const std::string& v) {
    const std::optional<Encoding> encoding = EncodingNamed(v);
    if (!encoding) {
        return "--encoding takes utf-8 or windows-1251, not \"" + v + "\"";
    }
    p.options.encoding = *encoding;
    return std::nullopt;
}

// The options that take a value, and where it goes.
struct ValuedOption {
    std::string_view name;
    Problem (*set)(Parsing&, const std::string&);
};
constexpr std::array<ValuedOption, 19> kValuedOptions = {{
    {"--dry", &SetDry},
    {"--wet", &SetWet},
    {kDryCorrectionsOption, &SetDryCorrections},
    {kWetCorrectionsOption, &SetWetCorrections},
    {"--pressure", &SetPressure},
    {"--ventilation", &SetVentilation},
    {"--ice", &SetIce},
    {"--air", &SetAir},
    {"--dew-point", &SetDriver<calc::Field::DewPoint>},
    {"--depression", &SetDriver<calc::Field::Depression>},
    {"--humidity", &SetDriver<calc::Field::RelativeHumidity>},
    {"--output", &SetOutput},
    {"-o", &SetOutput},
    {"--delimiter", &SetDelimiter},
    {"--decimal-mark", &SetDecimalMark},
    {"--format", &SetFormat},
    {"--column", &AddColumn},
    {"--columns", &AddColumns},
    {"--encoding", &SetEncoding},
}};

const ValuedOption* ValuedOptionNamed(std::string_view name) {
    for (const ValuedOption& option : kValuedOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

Finished PrintUsage() {
    platform::WriteText(stdout, Usage());
    return Finished{kExitOk};
}

Finished PrintVersion() {
    std::printf("tumanika-calc %s\n", TUMANIKA_VERSION);
    return Finished{kExitOk};
}

// The first argument: the command, or --help or --version.
std::optional<Finished> ReadCommand(const std::string& first, Options& options) {
    if (first == "--help" || first == "-h") {
        return PrintUsage();
    }
    if (first == "--version") {
        return PrintVersion();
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
    return std::nullopt;
}

// The options without a value: where each is set.
bool* FlagNamed(std::string_view argument, Options& options) {
    if (argument == "--measures") {
        return &options.measures;
    }
    if (argument == "--synop") {
        return &options.synop;
    }
    if (argument == "--replace") {
        return &options.replace;
    }
    return nullptr;
}

// The option at arguments[next] (and its value, which may take the next argument).
std::optional<Finished> ReadOption(const std::vector<std::string>& arguments, std::size_t& next,
                                   Parsing& parsing) {
    const std::string& argument = arguments[next];
    if (argument == "--help" || argument == "-h") {
        return PrintUsage();
    }
    if (argument == "--version") {
        return PrintVersion();
    }
    if (bool* flag = FlagNamed(argument, parsing.options)) {
        *flag = true;
        return std::nullopt;
    }
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const ValuedOption* option = ValuedOptionNamed(name);
    if (option == nullptr) {
        return UsageError("unknown option \"" + argument + "\"");
    }
    std::string value;
    if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
    } else if (next + 1 < arguments.size()) {
        value = arguments[++next];
    } else {
        return UsageError(name + " needs a value");
    }
    if (const Problem problem = option->set(parsing, value)) {
        return UsageError(*problem);
    }
    return std::nullopt;
}

// Every argument after the command: options, "--", and at most one input file.
std::optional<Finished> ReadArguments(const std::vector<std::string>& arguments, Parsing& parsing) {
    bool optionsEnded = false;
    for (std::size_t next = 1; next < arguments.size(); ++next) {
        const std::string& argument = arguments[next];
        if (optionsEnded || argument == "-" || argument.rfind('-', 0) != 0) {
            if (parsing.inputGiven) {
                return UsageError("only one input file can be given");
            }
            parsing.options.input = argument;
            parsing.inputGiven = true;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (std::optional<Finished> finished = ReadOption(arguments, next, parsing)) {
            return finished;
        }
    }
    return std::nullopt;
}

// The readings given as options are judged as their fields would judge them only when they
// stand for a whole table's column; a single reading is a row with its status.
Problem CheckPressure(const Options& options) {
    if (!options.pressure) {
        return std::nullopt;
    }
    const calc::Field field =
        options.command == Command::DewPoint ? calc::Field::AirPressure : calc::Field::Pressure;
    return FieldProblem("--pressure", *options.pressure, field);
}

// A single reading is whole, alone, and given to the command it belongs to.
Problem CheckSingleReading(const Parsing& parsing) {
    const Options& options = parsing.options;
    const bool singlePsychrometer = options.dry || options.wet;
    const bool singleDewPoint = options.air || options.driver;
    if (options.command == Command::Psychrometer && singlePsychrometer) {
        if (!options.dry || !options.wet) {
            return "a single reading needs both --dry and --wet";
        }
        if (parsing.inputGiven) {
            return "give either a file or --dry and --wet, not both";
        }
    }
    if (options.command == Command::DewPoint && singleDewPoint) {
        if (!options.air || !options.driver) {
            return "a single reading needs --air and one of --dew-point, --depression, "
                   "--humidity";
        }
        if (parsing.inputGiven) {
            return "give either a file or a single reading, not both";
        }
    }
    if (options.command == Command::DewPoint && singlePsychrometer) {
        return "--dry and --wet belong to the psychrometer command";
    }
    if (options.command != Command::DewPoint && singleDewPoint) {
        return "--air, --dew-point, --depression and --humidity belong to the dewpoint command";
    }
    if (options.command != Command::Psychrometer &&
        (options.dryCorrections || options.wetCorrections)) {
        return std::string(kDryCorrectionsOption) + " and " + std::string(kWetCorrectionsOption) +
               " belong to the psychrometer command";
    }
    return std::nullopt;
}

// The table command reads no input, and its format is -o's extension unless --format says it;
// the two must agree.
Problem CheckTable(Parsing& parsing) {
    Options& options = parsing.options;
    if (options.wet) {
        return "--wet belongs to the psychrometer command";
    }
    if (parsing.inputGiven) {
        return "the table command reads no input";
    }
    if (const std::optional<std::string> extension = FormatOfExtension(options.output)) {
        if (parsing.formatGiven && *extension != options.format) {
            return "--format " + options.format + " does not fit -o " + options.output +
                   ": leave out one of them";
        }
        options.format = *extension;
    }
    return TableProblem(options);
}

} // namespace

Parsed ParseCommandLine(const std::vector<std::string>& arguments) {
    Parsing parsing;
    if (arguments.empty()) {
        return UsageError("a command is needed: psychrometer, dewpoint or table");
    }
    if (std::optional<Finished> finished = ReadCommand(arguments[0], parsing.options)) {
        return *finished;
    }
    if (std::optional<Finished> finished = ReadArguments(arguments, parsing)) {
        return *finished;
    }
    Problem problem = CheckPressure(parsing.options);
    if (!problem) {
        problem = CheckSingleReading(parsing);
    }
    if (!problem && parsing.options.command == Command::Table) {
        problem = CheckTable(parsing);
    } else if (!problem && FormatOfExtension(parsing.options.output) == "pdf") {
        // A text table in a file named .pdf would open as a broken PDF.
        problem = "-o " + parsing.options.output + ": " + arguments[0] +
                  " writes a text table, not a PDF (only the table command writes PDFs)";
    }
    if (problem) {
        return UsageError(*problem);
    }
    return parsing.options;
}

} // namespace cli
