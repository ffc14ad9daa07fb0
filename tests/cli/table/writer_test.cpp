#include "cli/table/output_file.h"
#include "table_files.h"
#include "table_rows.h"

#include <array>

namespace table_test {
namespace {

using table::LineEnd;

// Writes through a descriptor of a file in the test's folder.
class FileWriter {
public:
    FileWriter(const std::string& path, const table::WriterOptions& options)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)),
          writer_(fd_, options) {}
    ~FileWriter() { ::close(fd_); }
    table::Writer* operator->() { return &writer_; }

private:
    int fd_;
    table::Writer writer_;
};

struct QuoteCase {
    const char* name;
    char delimiter;
    std::string value;
    std::string written; // the record "id<delimiter>value" as written
};

void PrintTo(const QuoteCase& c, std::ostream* out) {
    *out << c.name;
}

const QuoteCase kQuoteCases[] = {
    {"Number", ',', "-12.5", "id,-12.5\n"},
    {"DecimalCommaBesideSemicolons", ';', "-12,5", "id;-12,5\n"},
    {"DecimalCommaBesideCommas", ',', "-12,5", "id,\"-12,5\"\n"},
    {"SemicolonBesideCommas", ',', "a;b", "id,a;b\n"},
    {"Tab", '\t', "a\tb", "id\t\"a\tb\"\n"},
    {"Quote", ',', "5\" rain", "id,\"5\"\" rain\"\n"},
    {"OnlyQuotes", ',', "\"\"", "id,\"\"\"\"\"\"\n"},
    {"LineBreak", ';', "two\nlines", "id;\"two\nlines\"\n"},
    {"CarriageReturn", ';', "a\rb", "id;\"a\rb\"\n"},
    {"Empty", ',', "", "id,\n"},
    {"Blanks", ',', " padded ", "id, padded \n"},
    {"Cyrillic", ';', "ясно", "id;ясно\n"},
};

class QuotesValue : public TableFiles, public testing::WithParamInterface<QuoteCase> {};

TEST_P(QuotesValue, OnlyWhenNeededAndReadsBack) {
    const QuoteCase& c = GetParam();
    const std::string path = Path("out.csv");
    {
        FileWriter writer(path, {c.delimiter, LineEnd::Lf, false});
        writer->Value("id");
        writer->Value(c.value);
        writer->EndRecord();
        ASSERT_TRUE(writer->Flush()) << writer->Failure();
    }
    EXPECT_EQ(Read(path), c.written);
    const Table read = ReadTable(path, {c.delimiter});
    EXPECT_EQ(read.error, "");
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].values, (std::vector<std::string>{"id", c.value}));
}

INSTANTIATE_TEST_SUITE_P(Cases, QuotesValue, testing::ValuesIn(kQuoteCases),
                         [](const auto& info) { return std::string(info.param.name); });

using WriterFiles = TableFiles;

TEST_F(WriterFiles, PassThroughKeepsEveryByteAndAddsAColumn) {
    // What the calculator does: every input column passed through as it was, one computed
    // column added, in the dialect of the input.
    const std::string input = "\xEF\xBB\xBF"
                              "Дата;Срок;T, °C;f, %\r\n"
                              "01.02.2024;00;-3,5;\"76\"\r\n"
                              "01.02.2024;\"03 \"\"ночь\"\"\";-4,0;78\r\n"
                              "01.02.2024;06;\"-4;5\";81";
    const std::string expected = "\xEF\xBB\xBF"
                                 "Дата;Срок;T, °C;f, %;Td, °C\r\n"
                                 "01.02.2024;00;-3,5;\"76\";-7,1\r\n"
                                 "01.02.2024;\"03 \"\"ночь\"\"\";-4,0;78;\"-7;3\"\r\n"
                                 "01.02.2024;06;\"-4;5\";81;-7,0\r\n";
    const std::array<std::string, 4> added = {"Td, °C", "-7,1", "-7;3", "-7,0"};

    const std::string inPath = Write("in.csv", input);
    const std::string outPath = Path("out.csv");
    table::Reader reader = table::Reader::Open(inPath);
    table::Record record;
    std::optional<FileWriter> writer;
    std::size_t row = 0;
    while (reader.Next(record)) {
        if (!writer) {
            writer.emplace(outPath, table::WriterOptionsFor(reader.GetDialect()));
        }
        for (const table::Field& field : record.fields) {
            (*writer)->Raw(field.raw);
        }
        (*writer)->Value(added.at(row++));
        (*writer)->EndRecord();
    }
    ASSERT_FALSE(reader.Failure().has_value()) << reader.Failure()->message;
    ASSERT_TRUE((*writer)->Flush());
    writer.reset();
    EXPECT_EQ(Read(outPath), expected);
}

struct LayoutCase {
    const char* name;
    table::WriterOptions options;
    LineEnd lastEnd;
    std::string written;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

const LayoutCase kLayoutCases[] = {
    {"Lf", {',', LineEnd::Lf, false}, LineEnd::Lf, "a,b\n1,2\n"},
    {"CrLfWithMark",
     {';', LineEnd::CrLf, true},
     LineEnd::CrLf,
     "\xEF\xBB\xBF"
     "a;b\r\n1;2\r\n"},
    {"LastRecordWithoutLineEnd", {'\t', LineEnd::CrLf, false}, LineEnd::None, "a\tb\r\n1\t2"},
};

class WritesLayout : public TableFiles, public testing::WithParamInterface<LayoutCase> {};

TEST_P(WritesLayout, DelimiterLineEndsAndMark) {
    const std::string path = Path("out.csv");
    {
        FileWriter writer(path, GetParam().options);
        writer->Value("a");
        writer->Value("b");
        writer->EndRecord();
        writer->Raw("1");
        writer->Raw("2");
        writer->EndRecord(GetParam().lastEnd);
        ASSERT_TRUE(writer->Flush());
    }
    EXPECT_EQ(Read(path), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Cases, WritesLayout, testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A table's first bytes tell the reader its encoding. A first value that would look like a byte
// order mark, unquoted, is quoted and reads back as itself.
struct StartCase {
    const char* name;
    std::vector<std::string> values; // one record
    std::string written;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

const StartCase kStartCases[] = {
    {"Utf8Mark", {"\xEF\xBB\xBFx", "\xEF\xBB\xBFy"}, "\"\xEF\xBB\xBFx\",\xEF\xBB\xBFy\n"},
    {"Utf16LittleEndianMark", {"\xFF\xFE\xEF\xBB\xBF", "b"}, "\"\xFF\xFE\xEF\xBB\xBF\",b\n"},
    {"Utf16BigEndianMark", {"\xFE\xFF", "b"}, "\"\xFE\xFF\",b\n"},
    {"MarkAfterTheStartStaysBare", {"x", "\xFF\xFE"}, "x,\xFF\xFE\n"},
};

class QuotesTableStart : public TableFiles, public testing::WithParamInterface<StartCase> {};

TEST_P(QuotesTableStart, WhenItWouldReadAsAnotherEncoding) {
    const StartCase& c = GetParam();
    // A one-byte buffer writes the first bytes out before the next value comes.
    for (const std::size_t buffer : {std::size_t{1}, table::kWriteBufferBytes}) {
        SCOPED_TRACE("buffer " + std::to_string(buffer));
        const std::string path = Path("out.csv");
        {
            FileWriter writer(path, {',', LineEnd::Lf, false, buffer});
            for (const std::string& value : c.values) {
                writer->Value(value);
            }
            writer->EndRecord();
            ASSERT_TRUE(writer->Flush()) << writer->Failure();
        }
        EXPECT_EQ(Read(path), c.written);
        const Table read = ReadTable(path, {','});
        EXPECT_EQ(read.error, "");
        ASSERT_EQ(read.rows.size(), 1u);
        EXPECT_EQ(read.rows[0].values, c.values);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QuotesTableStart, testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every buffer size: the failure shows whether it comes from a full buffer or the last flush.
constexpr std::array<std::size_t, 3> kBufferSizes = {1, 100, table::kWriteBufferBytes};
constexpr int kRowsToFullDevice = 1000;

TEST_F(WriterFiles, FullDiskIsReportedNeverSuccess) {
    for (const std::size_t buffer : kBufferSizes) {
        SCOPED_TRACE("buffer " + std::to_string(buffer));
        table::OutputFile out = table::OutputFile::Open("/dev/full");
        ASSERT_TRUE(out.IsOpen()) << out.Failure();
        table::Writer writer(out.Descriptor(), {',', LineEnd::Lf, false, buffer});
        for (int row = 0; row < kRowsToFullDevice; ++row) {
            writer.Value(std::to_string(row));
            writer.Raw("12.5");
            writer.EndRecord();
        }
        EXPECT_FALSE(writer.Flush());
        EXPECT_FALSE(writer.Flush()) << "a second flush hides the failure";
        EXPECT_EQ(writer.Failure(), "write error: No space left on device");
        EXPECT_EQ(writer.BytesWritten(), 0u);
    }
}

} // namespace
} // namespace table_test
