#include "table_files.h"
#include "table_rows.h"

#include <algorithm>
#include <array>

namespace table_test {
namespace {

using namespace std::string_literals;

constexpr std::array<std::size_t, 4> kChunkSizes = {1, 2, 3, cli::table::kReadChunkBytes};
// A small cap, so that the records around it are short enough to write out in a table.
constexpr std::size_t kSmallCap = 16; // bytes

// The text in UTF-16 without a byte order mark, in the byte order asked for.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    constexpr unsigned kByteBits = 8;
    std::string bytes;
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> kByteBits);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

const std::string kUtf16Message =
    "line 1: the input is UTF-16 text, which is not read here: save it as UTF-8 (in a "
    "spreadsheet: CSV UTF-8) or convert it, for example with iconv -f UTF-16 -t UTF-8 FILE > "
    "NEW.csv";

struct ErrorCase {
    const char* name;
    std::string input;
    std::size_t maxRecordBytes;
    std::optional<char> delimiter;
    cli::table::ReadErrorKind kind;
    std::size_t recordsBefore; // records read before the error
    std::string message;
    bool headerLookedFor = false; // the header is the row with "dry" and "wet", among titles
};

// The psychrometer's header as a caller judges it: "dry" and "wet" among the names.
cli::table::HeaderFit DryAndWet(std::span<const cli::table::Field> fields) {
    const auto count = static_cast<std::size_t>(
        std::count_if(fields.begin(), fields.end(), [](const cli::table::Field& field) {
            return field.value == "dry" || field.value == "wet";
        }));
    return {count == 2, count};
}

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

const ErrorCase kErrorCases[] = {
    {"UnterminatedQuote", "date,note\n1,ok\n2,\"never\nclosed\n3,x\n", cli::table::kMaxRecordBytes,
     std::nullopt, cli::table::ReadErrorKind::UnterminatedQuote, 2,
     "line 3: quoted field not closed before the end of the input"},
    {"UnterminatedQuoteTellsTheLineWhereItOpens", "a;b;c\n1;\"two\nlines\";\"open\nx\n",
     cli::table::kMaxRecordBytes, std::nullopt, cli::table::ReadErrorKind::UnterminatedQuote, 1,
     "line 3: quoted field not closed before the end of the input"},
    {"UnterminatedQuoteInTheHeader", "\"t,rh\n1,2\n", cli::table::kMaxRecordBytes, std::nullopt,
     cli::table::ReadErrorKind::UnterminatedQuote, 0,
     "line 1: quoted field not closed before the end of the input"},
    {"NulByte", "a,b\n1,2\n3,\0\n"s, cli::table::kMaxRecordBytes, std::nullopt,
     cli::table::ReadErrorKind::NulByte, 2, "line 3: NUL byte in the input (is it a text file?)"},
    {"NulByteInAQuotedLineBreak", "a,b\n\"1\n\n\0\",2\n"s, cli::table::kMaxRecordBytes,
     std::nullopt, cli::table::ReadErrorKind::NulByte, 1,
     "line 4: NUL byte in the input (is it a text file?)"},
    // Told apart on the same first bytes of the row at any read size: the NUL bytes on one side
    // of the byte pairs are UTF-16's, on both sides a stray NUL's.
    {"NulBytesOnBothSidesOfTheBytePairs", "t,r\0\0h\n1,2\n"s, cli::table::kMaxRecordBytes,
     std::nullopt, cli::table::ReadErrorKind::NulByte, 0,
     "line 1: NUL byte in the input (is it a text file?)"},
    {"NulByteOnOneSideOfTheBytePairs", "ab\0c"s, cli::table::kMaxRecordBytes, std::nullopt,
     cli::table::ReadErrorKind::Utf16, 0, kUtf16Message},
    {"RussianUtf16WithoutAMark", Utf16(u"Сухой,Смоченный\r\n20,15\r\n", false),
     cli::table::kMaxRecordBytes, std::nullopt, cli::table::ReadErrorKind::Utf16, 0, kUtf16Message},
    {"BigEndianRussianUtf16WithoutAMark", Utf16(u"Сухой;Смоченный\n20;15\n", true),
     cli::table::kMaxRecordBytes, std::nullopt, cli::table::ReadErrorKind::Utf16, 0, kUtf16Message},
    {"RussianUtf16WithoutAMarkUnderASmallCap", Utf16(u"Сухой,Смоченный\r\n20,15\r\n", false),
     kSmallCap, std::nullopt, cli::table::ReadErrorKind::Utf16, 0, kUtf16Message},
    {"RecordOverTheCap", "a,b\n0123456789,0123456789\n1,2\n", kSmallCap, std::nullopt,
     cli::table::ReadErrorKind::RecordTooLong, 1, "line 2: record longer than 16 bytes"},
    {"RecordOneByteOverTheCap", "a,b\n0123456789,12345\n", kSmallCap, std::nullopt,
     cli::table::ReadErrorKind::RecordTooLong, 1, "line 2: record longer than 16 bytes"},
    {"RecordWithoutLineEndOverTheCap", "a,b\n0123456789,123456", kSmallCap, std::nullopt,
     cli::table::ReadErrorKind::RecordTooLong, 1, "line 2: record longer than 16 bytes"},
    // Under the cap, however much of the rows below has been read when the header is found.
    {"TitleLeavingAQuoteOpenAboveTheHeader", "x,\"a\ndry,wet\n1,2\n3,4\n5,6\n7,8\n", kSmallCap,
     std::nullopt, cli::table::ReadErrorKind::UnterminatedQuote, 0,
     "line 1: quoted field not closed before the header", true},
    // Passed over as one line (split at tabs), the second title row starts inside the first
    // one's quote and opens a quote of its own that runs on into the header.
    {"TitleRowPassedOverOpeningAQuoteIntoTheHeader", "x,\"a\nwet,\"\ndry,\"wet\"\n1,2\n",
     cli::table::kMaxRecordBytes, std::nullopt, cli::table::ReadErrorKind::UnterminatedQuote, 0,
     "line 2: quoted field not closed before the header", true},
    {"QuoteAsDelimiter", "a\"b\n", cli::table::kMaxRecordBytes, '"',
     cli::table::ReadErrorKind::BadDelimiter, 0,
     "the delimiter cannot be a quote, a line end or a NUL byte"},
};

class ReportsError : public TableFiles, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ReportsError, WithItsLineWithEveryReadSize) {
    const ErrorCase& c = GetParam();
    const std::string path = Write("in.csv", c.input);
    for (const std::size_t chunk : kChunkSizes) {
        SCOPED_TRACE("read size " + std::to_string(chunk));
        cli::table::ReaderOptions options{c.delimiter, chunk, c.maxRecordBytes};
        if (c.headerLookedFor) {
            options.commentLines = true;
            options.headerFit = DryAndWet;
        }
        cli::table::Reader reader = cli::table::Reader::Open(path, options);
        cli::table::Record record;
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
        const Table read = ReadTable(
            cli::table::Reader::Open(path, {std::nullopt, chunk, kSmallCap}), Path("out.raw"));
        EXPECT_EQ(read.error, "") << "read size " << chunk;
        EXPECT_EQ(read.rows.size(), 3u) << "read size " << chunk;
    }
}

TEST_F(ReaderLimits, DefaultCapStopsARunawayRecord) {
    // A quote that is never closed would take the rest of a large file for one field; the cap
    // ends the reading long before the end of the input.
    const std::string path =
        Write("in.csv", "a,b\n1,\"" + std::string(cli::table::kMaxRecordBytes, 'x') + "\n2,3\n");
    const Table read = ReadTable(path);
    EXPECT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.error, "line 2: record longer than 1048576 bytes");
}

TEST_F(ReaderLimits, MissingFile) {
    const std::string path = Path("missing.csv");
    cli::table::Reader reader = cli::table::Reader::Open(path);
    cli::table::Record record;
    EXPECT_FALSE(reader.Next(record));
    ASSERT_TRUE(reader.Failure().has_value());
    EXPECT_EQ(reader.Failure()->kind, cli::table::ReadErrorKind::OpenFailed);
    EXPECT_EQ(reader.Failure()->message, "cannot open " + path + ": No such file or directory");
}

TEST_F(ReaderLimits, ReadErrorTellsTheLine) {
    // A folder opens for reading, but reading it fails.
    cli::table::Reader reader = cli::table::Reader::Open(Folder().string());
    cli::table::Record record;
    EXPECT_FALSE(reader.Next(record));
    ASSERT_TRUE(reader.Failure().has_value());
    EXPECT_EQ(reader.Failure()->kind, cli::table::ReadErrorKind::ReadFailed);
    EXPECT_EQ(reader.Failure()->message, "line 1: read error: Is a directory");
}

} // namespace
} // namespace table_test
