#include "table_files.h"
#include "table_rows.h"

#include <array>

namespace table_test {
namespace {

using namespace std::string_literals;

constexpr std::array<std::size_t, 3> kChunkSizes = {1, 3, table::kReadChunkBytes};
// A small cap, so that the records around it are short enough to write out in a table.
constexpr std::size_t kSmallCap = 16; // bytes

struct ErrorCase {
    const char* name;
    std::string input;
    std::size_t maxRecordBytes;
    std::optional<char> delimiter;
    table::ReadErrorKind kind;
    std::size_t recordsBefore; // records read before the error
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

const ErrorCase kErrorCases[] = {
    {"UnterminatedQuote", "date,note\n1,ok\n2,\"never\nclosed\n3,x\n", table::kMaxRecordBytes,
     std::nullopt, table::ReadErrorKind::UnterminatedQuote, 2,
     "line 3: quoted field not closed before the end of the input"},
    {"UnterminatedQuoteTellsTheLineWhereItOpens", "a;b;c\n1;\"two\nlines\";\"open\nx\n",
     table::kMaxRecordBytes, std::nullopt, table::ReadErrorKind::UnterminatedQuote, 1,
     "line 3: quoted field not closed before the end of the input"},
    {"UnterminatedQuoteInTheHeader", "\"t,rh\n1,2\n", table::kMaxRecordBytes, std::nullopt,
     table::ReadErrorKind::UnterminatedQuote, 0,
     "line 1: quoted field not closed before the end of the input"},
    {"NulByte", "a,b\n1,2\n3,\0\n"s, table::kMaxRecordBytes, std::nullopt,
     table::ReadErrorKind::NulByte, 2, "line 3: NUL byte in the input (is it a text file?)"},
    {"NulByteInAQuotedLineBreak", "a,b\n\"1\n\n\0\",2\n"s, table::kMaxRecordBytes, std::nullopt,
     table::ReadErrorKind::NulByte, 1, "line 4: NUL byte in the input (is it a text file?)"},
    // NUL bytes on both sides of the byte pairs, the first one after three bytes: no UTF-16
    // text, however few bytes the first reads bring.
    {"NulBytesOnBothSidesAreNoUtf16AtAnyReadSize", "abc\0\0\n"s, table::kMaxRecordBytes,
     std::nullopt, table::ReadErrorKind::NulByte, 0,
     "line 1: NUL byte in the input (is it a text file?)"},
    // UTF-16 without a byte order mark, starting with a Russian letter ("П,"): the NUL bytes of
    // its ASCII characters all stand second in their pairs.
    {"Utf16WithoutAMarkFromARussianLetter", "\x1F\x04,\0\x12\x04\n\0"s, table::kMaxRecordBytes,
     std::nullopt, table::ReadErrorKind::Utf16, 0,
     "line 1: the input is UTF-16 text, which is not read here: save it as UTF-8 (in a "
     "spreadsheet: CSV UTF-8) or convert it, for example with iconv -f UTF-16 -t UTF-8 FILE > "
     "NEW.csv"},
    {"RecordOverTheCap", "a,b\n0123456789,0123456789\n1,2\n", kSmallCap, std::nullopt,
     table::ReadErrorKind::RecordTooLong, 1, "line 2: record longer than 16 bytes"},
    {"RecordOneByteOverTheCap", "a,b\n0123456789,12345\n", kSmallCap, std::nullopt,
     table::ReadErrorKind::RecordTooLong, 1, "line 2: record longer than 16 bytes"},
    {"RecordWithoutLineEndOverTheCap", "a,b\n0123456789,123456", kSmallCap, std::nullopt,
     table::ReadErrorKind::RecordTooLong, 1, "line 2: record longer than 16 bytes"},
    {"QuoteAsDelimiter", "a\"b\n", table::kMaxRecordBytes, '"', table::ReadErrorKind::BadDelimiter,
     0, "the delimiter cannot be a quote, a line end or a NUL byte"},
};

class ReportsError : public TableFiles, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ReportsError, WithItsLineWithEveryReadSize) {
    const ErrorCase& c = GetParam();
    const std::string path = Write("in.csv", c.input);
    for (const std::size_t chunk : kChunkSizes) {
        SCOPED_TRACE("read size " + std::to_string(chunk));
        table::Reader reader = table::Reader::Open(path, {c.delimiter, chunk, c.maxRecordBytes});
        table::Record record;
        std::size_t records = 0;
        while (reader.Next(record)) {
            ++records;
        }
        EXPECT_EQ(records, c.recordsBefore);
        ASSERT_TRUE(reader.Failure().has_value());
        EXPECT_EQ(reader.Failure()->kind, c.kind);
        EXPECT_EQ(reader.Failure()->message, c.message);
        EXPECT_FALSE(reader.Next(record)) << "reading goes on after an error";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportsError, testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ReaderLimits = TableFiles;

TEST_F(ReaderLimits, RecordOfExactlyTheCapIsRead) {
    // "0123456789,1234\n" is 16 bytes, the line end included.
    const std::string path = Write("in.csv", "a,b\n0123456789,123\n0123456789,1234\n");
    for (const std::size_t chunk : kChunkSizes) {
        const Table read =
            ReadTable(table::Reader::Open(path, {std::nullopt, chunk, kSmallCap}), Path("out.raw"));
        EXPECT_EQ(read.error, "") << "read size " << chunk;
        EXPECT_EQ(read.rows.size(), 3u) << "read size " << chunk;
    }
}

TEST_F(ReaderLimits, DefaultCapStopsARunawayRecord) {
    // A quote that is never closed would take the rest of a large file for one field; the cap
    // ends the reading long before the end of the input.
    const std::string path =
        Write("in.csv", "a,b\n1,\"" + std::string(table::kMaxRecordBytes, 'x') + "\n2,3\n");
    const Table read = ReadTable(path);
    EXPECT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.error, "line 2: record longer than 1048576 bytes");
}

TEST_F(ReaderLimits, MissingFile) {
    const std::string path = Path("missing.csv");
    table::Reader reader = table::Reader::Open(path);
    table::Record record;
    EXPECT_FALSE(reader.Next(record));
    ASSERT_TRUE(reader.Failure().has_value());
    EXPECT_EQ(reader.Failure()->kind, table::ReadErrorKind::OpenFailed);
    EXPECT_EQ(reader.Failure()->message, "cannot open " + path + ": No such file or directory");
}

TEST_F(ReaderLimits, ReadErrorTellsTheLine) {
    // A folder opens for reading, but reading it fails.
    table::Reader reader = table::Reader::Open(Folder().string());
    table::Record record;
    EXPECT_FALSE(reader.Next(record));
    ASSERT_TRUE(reader.Failure().has_value());
    EXPECT_EQ(reader.Failure()->kind, table::ReadErrorKind::ReadFailed);
    EXPECT_EQ(reader.Failure()->message, "line 1: read error: Is a directory");
}

} // namespace
} // namespace table_test
