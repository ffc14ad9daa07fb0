#include "table_files.h"
#include "table_rows.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace table_test {
namespace {

using namespace std::string_literals;
using table::Dialect;
using table::LineEnd;

constexpr LineEnd kLf = LineEnd::Lf;
constexpr LineEnd kCrLf = LineEnd::CrLf;
constexpr LineEnd kNone = LineEnd::None;

// Read sizes that cut every record and every quote pair in all possible places, and the real one.
constexpr std::array<std::size_t, 4> kChunkSizes = {1, 2, 5, table::kReadChunkBytes};

struct ReadCase {
    const char* name;
    std::string input;
    std::optional<char> delimiter; // given by the caller; nothing: detected
    Dialect dialect;
    std::vector<Row> rows;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

const ReadCase kReadCases[] = {
    {"RussianSpreadsheetExport",
     "\xEF\xBB\xBF"
     "Дата;Срок;T, °C;Td, °C;f, %\r\n"
     "01.02.2024;00;-3,5;-7,1;76\r\n"
     "01.02.2024;03;-4,0;-7,3;78\r\n",
     std::nullopt,
     {';', kCrLf, true},
     {{1, kCrLf, {"Дата", "Срок", "T, °C", "Td, °C", "f, %"}},
      {2, kCrLf, {"01.02.2024", "00", "-3,5", "-7,1", "76"}},
      {3, kCrLf, {"01.02.2024", "03", "-4,0", "-7,3", "78"}}}},
    {"TabSeparated",
     "station\tt\trh\n27612\t12.5\t81\n27613\t\t\n",
     std::nullopt,
     {'\t', kLf, false},
     {{1, kLf, {"station", "t", "rh"}},
      {2, kLf, {"27612", "12.5", "81"}},
      {3, kLf, {"27613", "", ""}}}},
    {"CommaSeparatedWithoutFinalLineEnd",
     "t,rh\n12.5,81\n-0.5,97",
     std::nullopt,
     {',', kLf, false},
     {{1, kLf, {"t", "rh"}}, {2, kLf, {"12.5", "81"}}, {3, kNone, {"-0.5", "97"}}}},
    {"QuotedDelimitersQuotesAndLineBreaks",
     "id,note,t\n"
     "1,\"wind, gusts\",3.5\n"
     "2,\"the \"\"old\"\" psychrometer\",4\n"
     "3,\"two\nlines\",5\n"
     "4,\"crlf\r\ninside\",6\r\n"
     "5,\"\",\"\"\"\"\n",
     std::nullopt,
     {',', kLf, false},
     {{1, kLf, {"id", "note", "t"}},
      {2, kLf, {"1", "wind, gusts", "3.5"}},
      {3, kLf, {"2", "the \"old\" psychrometer", "4"}},
      {4, kLf, {"3", "two\nlines", "5"}},
      {6, kCrLf, {"4", "crlf\r\ninside", "6"}},
      {8, kLf, {"5", "", "\""}}}},
    {"QuoteInsideAnUnquotedFieldIsText",
     "size;note\n5\";a \"b\" c\n",
     std::nullopt,
     {';', kLf, false},
     {{1, kLf, {"size", "note"}}, {2, kLf, {"5\"", "a \"b\" c"}}}},
    {"TextAfterAClosingQuoteIsKept",
     "a,b\n\"x\"y,\"1\"\"\"2\r\n",
     std::nullopt,
     {',', kLf, false},
     {{1, kLf, {"a", "b"}}, {2, kCrLf, {"xy", "1\"2"}}}},
    {"BlankLinesAreRecordsOfOneEmptyField",
     "a;b\r\n\r\n1;2\r\n\n",
     std::nullopt,
     {';', kCrLf, false},
     {{1, kCrLf, {"a", "b"}}, {2, kCrLf, {""}}, {3, kCrLf, {"1", "2"}}, {4, kLf, {""}}}},
    {"LoneCarriageReturnIsText",
     "a,b\nx\ry,z\r",
     std::nullopt,
     {',', kLf, false},
     {{1, kLf, {"a", "b"}}, {2, kNone, {"x\ry", "z\r"}}}},
    {"EmptyFile", "", std::nullopt, {',', kLf, false}, {}},
    {"OnlyTheMark", "\xEF\xBB\xBF", std::nullopt, {',', kLf, true}, {}},
    {"HalfAMarkIsText", "\xEF\xBB", std::nullopt, {',', kLf, false}, {{1, kNone, {"\xEF\xBB"}}}},
    {"HeaderOnly", "t;rh\r\n", std::nullopt, {';', kCrLf, false}, {{1, kCrLf, {"t", "rh"}}}},
    {"HeaderOnlyWithoutLineEnd",
     "t\trh",
     std::nullopt,
     {'\t', kLf, false},
     {{1, kNone, {"t", "rh"}}}},
    {"DelimiterGivenByTheCaller",
     "a;b,c\n1;2,3\n",
     ',',
     {',', kLf, false},
     {{1, kLf, {"a;b", "c"}}, {2, kLf, {"1;2", "3"}}}},
};

class ReadsTable : public TableFiles, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadsTable, ValuesLinesAndDialectWithEveryReadSize) {
    const ReadCase& c = GetParam();
    const std::string path = Write("in.csv", c.input);
    for (const std::size_t chunk : kChunkSizes) {
        SCOPED_TRACE("read size " + std::to_string(chunk));
        table::ReaderOptions options;
        options.delimiter = c.delimiter;
        options.chunkBytes = chunk;
        const Table read = ReadTable(path, options);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.rows, c.rows);
        EXPECT_EQ(read.dialect.delimiter, c.dialect.delimiter);
        EXPECT_EQ(read.dialect.lineEnd, c.dialect.lineEnd);
        EXPECT_EQ(read.dialect.bom, c.dialect.bom);
        EXPECT_EQ(read.rawBack, c.input) << "the raw fields do not give the file back";
        EXPECT_EQ(read.bytesConsumed, c.input.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadsTable, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DetectCase {
    const char* name;
    std::string header;
    char expected;
};

void PrintTo(const DetectCase& c, std::ostream* out) {
    *out << c.name;
}

const DetectCase kDetectCases[] = {
    {"Commas", "a,b,c\n", ','},
    {"Semicolons", "a;b;c\n", ';'},
    {"Tabs", "a\tb\tc\n", '\t'},
    {"MostFieldsWin", "a,b;c;d\n", ';'},
    {"SemicolonBeatsCommaOnATie", "T, °C;f\n", ';'},
    // The count decides even when the commas are in units: such a file needs the delimiter given.
    {"MoreCommasInUnitsWin", "T, °C;f, %\n", ','},
    {"TabBeatsSemicolonOnATie", "a;b\tc\n", '\t'},
    {"TabBeatsAllOnATie", "a,b;c\td\n", '\t'},
    {"NoneMeansComma", "temperature\n1;2;3\n", ','},
    {"QuotedTextDoesNotCount", "\"a;b;c;d\",e,f\n", ','},
    {"QuotedLineBreakInTheHeader", "\"a,b\nc,d\";e\n", ';'},
    {"OnlyTheHeaderLineCounts", "a,b\n1;2;3;4\n", ','},
};

class DetectsDelimiter : public TableFiles, public testing::WithParamInterface<DetectCase> {};

TEST_P(DetectsDelimiter, FromTheHeaderLine) {
    const std::string path = Write("in.txt", GetParam().header);
    for (const std::size_t chunk : kChunkSizes) {
        table::Reader reader = table::Reader::Open(path, {std::nullopt, chunk});
        table::Record record;
        ASSERT_TRUE(reader.Next(record));
        EXPECT_EQ(reader.GetDialect().delimiter, GetParam().expected) << "read size " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DetectsDelimiter, testing::ValuesIn(kDetectCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ReaderSources = TableFiles;

TEST_F(ReaderSources, RegularFileTellsItsSizeAndTheBytesConsumed) {
    const std::string input = "\xEF\xBB\xBFt;rh\r\n\"1\n2\";3\r\n4;5";
    const std::string path = Write("in.csv", input);
    table::Reader reader = table::Reader::Open(path);
    EXPECT_TRUE(reader.IsRegularFile());
    EXPECT_EQ(reader.FileSize(), input.size());
    std::vector<std::uint64_t> consumed;
    table::Record record;
    while (reader.Next(record)) {
        consumed.push_back(reader.BytesConsumed());
    }
    // The mark and the header, then the record of two lines, then the last one.
    EXPECT_EQ(consumed, (std::vector<std::uint64_t>{3 + 6, 3 + 6 + 9, input.size()}));
}

TEST_F(ReaderSources, PipeHasNoSize) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string input = "a\tb\n1\t2\n";
    ASSERT_EQ(::write(ends[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(ends[1]); // the reader sees the end instead of waiting
    const Table read = ReadTable(table::Reader::FromDescriptor(ends[0]), Path("out.raw"));
    ::close(ends[0]);
    EXPECT_FALSE(read.regularFile);
    EXPECT_EQ(read.rows, (std::vector<Row>{{1, kLf, {"a", "b"}}, {2, kLf, {"1", "2"}}}));
}

TEST_F(ReaderSources, StandardStream) {
    const std::string input = "a,b\n1,2\n";
    const std::string path = Write("in.csv", input);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    const Table read = ReadTable(table::Reader::FromFile(file), Path("out.raw"));
    std::fclose(file);
    EXPECT_EQ(read.rows, (std::vector<Row>{{1, kLf, {"a", "b"}}, {2, kLf, {"1", "2"}}}));
    EXPECT_TRUE(read.regularFile);
}

TEST_F(ReaderSources, DashIsStandardInput) {
    const std::string path = Write("in.csv", "a;b\n1;2\n3;4\n");
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child's standard input is the file; its exit status is the number of records.
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0 || ::dup2(fd, STDIN_FILENO) < 0) {
            ::_exit(255);
        }
        table::Reader reader = table::Reader::Open("-");
        table::Record record;
        int records = 0;
        while (reader.Next(record) && record.fields.size() == 2) {
            ++records;
        }
        ::_exit(reader.Failure() ? 254 : records);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

} // namespace
} // namespace table_test
