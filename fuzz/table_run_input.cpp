#include "fuzz/table_run_input.h"

#include "cli/station/cells.h"
#include "cli/station/encoding.h"
#include "fuzz/property.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace fuzz::table_run {

namespace {

// The table's first record as the tool reads it, for the names --column gives.
std::vector<std::string> FirstRecordValues(std::string_view table,
                                           const std::optional<char> delimiter) {
    const Table read = ReadTable(table, delimiter);
    return read.rows.empty() ? std::vector<std::string>{} : read.rows.front().values;
}

std::optional<char> DelimiterOf(const Choice& choice) {
    if (!choice.delimiter) {
        return std::nullopt;
    }
    return *choice.delimiter == "tab" ? '\t' : (*choice.delimiter)[0];
}

} // namespace

Table ReadTable(std::string_view bytes, std::optional<char> delimiter, HeaderTest fit) {
    std::string copy(bytes);
    Table read;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fmemopen(copy.data(), copy.size(), "rb"),
                                                         &std::fclose);
    if (copy.empty()) {
        return read;
    }
    fuzz::Require(file != nullptr, "a memory stream can be made");
    cli::table::ReaderOptions options;
    options.delimiter = delimiter;
    options.commentLines = true;
    options.headerFit = std::move(fit);
    cli::table::Reader reader = cli::table::Reader::FromFile(file.get(), options);
    cli::table::Record record;
    while (reader.Next(record)) {
        Row row{record.line, record.lineEnd, {}, {}, {}};
        for (const cli::table::Field& field : record.fields) {
            row.raw.emplace_back(field.raw);
            row.values.emplace_back(field.value);
            row.quoted.push_back(field.quoted);
        }
        read.rows.push_back(std::move(row));
    }
    read.preamble = reader.Preamble();
    read.dialect = reader.GetDialect();
    read.failure = reader.Failure();
    return read;
}

Choice ChoiceOf(const std::uint8_t* bytes) {
    Choice choice{};
    const std::uint8_t flags = bytes[0];
    choice.dewPoint = (flags & 0x01) != 0;
    choice.measures = (flags & 0x02) != 0;
    choice.replace = (flags & 0x04) != 0;
    choice.toFile = (flags & 0x08) != 0;
    static constexpr std::array<const char*, 4> kDelimiters = {nullptr, ",", ";", "tab"};
    static constexpr std::array<const char*, 4> kEncodings = {nullptr, "utf-8", "windows-1251",
                                                              "CP1251"};
    if (const char* delimiter = kDelimiters[(flags >> 4) & 3]) {
        choice.delimiter = delimiter;
    }
    if (const char* encoding = kEncodings[(flags >> 6) & 3]) {
        choice.encoding = encoding;
    }
    const std::uint8_t more = bytes[1];
    static constexpr std::array<const char*, 4> kMarks = {nullptr, ".", ",", nullptr};
    if (const char* mark = kMarks[more & 3]) {
        choice.mark = mark;
    }
    const std::size_t columnCount = (more >> 2) & 3;
    if ((more & 0x10) != 0) {
        choice.pressure = kPressures[bytes[2] % kPressures.size()];
    }
    if ((more & 0x20) != 0) {
        choice.ventilation = (bytes[3] & 1) != 0 ? "0.8" : "0,8";
    }
    choice.synop = (bytes[3] & 0x02) != 0;
    if (const std::uint8_t ice = (more >> 6) & 3; ice == 1 || ice == 2) {
        choice.ice = ice == 2 ? "1" : "0";
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(columnCount, 2); ++i) {
        const std::uint8_t mapping = bytes[2 + i];
        choice.columns.emplace_back((mapping >> 4) % kColumnInputs.size(), mapping & 0x0F);
    }
    if (columnCount == 3) { // the two mappings in one --columns
        choice.columns.resize(2, {0, 0});
    }
    return choice;
}

std::vector<std::string> CommandLineOf(const Choice& choice, std::string_view table,
                                       const std::string& outputPath) {
    std::vector<std::string> arguments = {choice.dewPoint ? "dewpoint" : "psychrometer"};
    const auto add = [&arguments](const char* option, const std::optional<std::string>& value) {
        if (value) {
            arguments.emplace_back(option);
            arguments.push_back(*value);
        }
    };
    if (choice.measures) {
        arguments.emplace_back("--measures");
    }
    if (choice.synop) {
        arguments.emplace_back("--synop");
    }
    if (choice.replace) {
        arguments.emplace_back("--replace");
    }
    add("--delimiter", choice.delimiter);
    add("--encoding", choice.encoding);
    add("--decimal-mark", choice.mark);
    add("--pressure", choice.pressure);
    if (!choice.dewPoint) {
        add("--ventilation", choice.ventilation);
        add("--ice", choice.ice);
    }
    if (!choice.columns.empty()) {
        const std::vector<std::string> names = FirstRecordValues(table, DelimiterOf(choice));
        std::vector<std::string> mappings;
        for (const auto& [input, column] : choice.columns) {
            std::string name = column == kNoSuchColumn || names.empty()
                                   ? std::string(kNoSuchName)
                                   : names[column % names.size()];
            // The user types the names in UTF-8, whatever the file's bytes.
            if (!cli::ValidUtf8(name)) {
                name = cli::Windows1251ToUtf8(name);
            }
            mappings.push_back(std::string(kColumnInputs[input]) + "=" + name);
        }
        if (mappings.size() == 2 && choice.columns.size() == 2 && choice.ice) {
            arguments.emplace_back("--columns");
            arguments.push_back(mappings[0] + "," + mappings[1]);
        } else {
            for (const std::string& mapping : mappings) {
                arguments.emplace_back("--column");
                arguments.push_back(mapping);
            }
        }
    }
    if (choice.toFile) {
        arguments.emplace_back("-o");
        arguments.push_back(outputPath);
    }
    arguments.emplace_back("-");
    return arguments;
}

bool Untouched(const Row& row) {
    return std::all_of(row.values.begin(), row.values.end(),
                       [](const std::string& value) { return cli::Blank(value); });
}

std::string Cells(const Row& row) {
    std::string text;
    for (const std::string& raw : row.raw) {
        text += "[" + fuzz::Visible(raw) + "]";
    }
    return text;
}

std::string Context(const std::vector<std::string>& arguments, std::string_view table,
                    const Run& run) {
    std::string text = "command line:";
    for (const std::string& argument : arguments) {
        text += " [" + fuzz::Visible(argument) + "]";
    }
    return text + "\n  input:  " + fuzz::Visible(table) +
           "\n  output: " + fuzz::Visible(run.output) + "\n  exit " + std::to_string(run.exitCode) +
           ", errors: " + fuzz::Visible(run.errors);
}

} // namespace fuzz::table_run
