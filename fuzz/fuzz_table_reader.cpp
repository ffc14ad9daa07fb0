// Any bytes as a table.
//
// Reading never crashes, hangs or reads out of bounds, and its outcome (the records, their
// lines, the dialect, the error) does not depend on how the input arrives: read in the usual
// large chunks and in reads of a few bytes, it is the same. A small record cap takes part, so
// that records longer than it are refused the same way at any read size.
//
// An input read without error is a faithful split of the bytes:
//   - the mark (when found), then every record's raw fields joined by the delimiter, each
//     followed by its own line end, give the input back byte for byte, through the writer;
//   - each record starts on the line its offset says, and the bytes consumed after it are its
//     end's offset.
// And every value, written by the writer (which quotes what needs it) in the same dialect and
// read again with that delimiter, reads as the same value, in records of the same fields.
//
// Read again with comment lines, a header test (a row names the inputs when a field is "h") and
// a preamble sink that takes all past a few bytes: the outcome, the preamble among it, is the
// same at any read size, and the preamble with the records gives the input back.

#include "cli/table/reader.h"
#include "cli/table/writer.h"
#include "fuzz/property.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// Small enough for the fuzzer's inputs to cross it often.
constexpr std::size_t kRecordCap = 256; // bytes
constexpr std::size_t kCopyChunkBytes = 4096;
// The writers flush several times for the larger inputs; each fresh buffer of the usual size
// would cost the sanitizer's allocator more than the whole check.
constexpr std::size_t kWriteBufferBytes = 512;
// The few-byte reads cycle through 1 .. this many bytes, chosen by the input's size.
constexpr std::size_t kLargestSmallRead = 7; // bytes

struct ReadRecord {
    std::uint64_t line;
    table::LineEnd lineEnd;
    std::uint64_t consumedAfter;
    std::vector<std::string> raw;
    std::vector<std::string> values;
    std::vector<bool> quoted;
    bool operator==(const ReadRecord&) const = default;
};

struct Outcome {
    std::vector<ReadRecord> records;
    table::Dialect dialect;
    std::string error;
    std::string preamble; // what the sink took, then what the reader held
};

// The header test's names: "h" names the inputs, "g" is a name known besides.
constexpr std::string_view kInputName = "h";
constexpr std::string_view kKnownName = "g";
// The preamble held before the sink takes it, small enough for the inputs to cross it.
constexpr std::size_t kPreambleHeld = 16; // bytes

// An in-memory file holding the bytes, read with read(2) like any input; closed with it.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes) : fd_(::memfd_create("table", MFD_CLOEXEC)) {
        fuzz::Require(fd_ >= 0, "a memory file can be made");
        Write(bytes);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { ::close(fd_); }

    int Get() const { return fd_; }
    void Rewind() const { ::lseek(fd_, 0, SEEK_SET); }
    std::string Bytes() const {
        std::string bytes;
        char chunk[kCopyChunkBytes];
        Rewind();
        for (ssize_t count; (count = ::read(fd_, chunk, sizeof chunk)) > 0;) {
            bytes.append(chunk, static_cast<std::size_t>(count));
        }
        return bytes;
    }

private:
    void Write(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = ::write(fd_, bytes.data(), bytes.size());
            fuzz::Require(count > 0, "the memory file takes the input");
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
        Rewind();
    }

    int fd_;
};

Outcome ReadAll(table::Reader reader) {
    Outcome outcome;
    table::Record record;
    while (reader.Next(record)) {
        ReadRecord read{record.line, record.lineEnd, reader.BytesConsumed(), {}, {}, {}};
        for (const table::Field& field : record.fields) {
            read.raw.emplace_back(field.raw);
            read.values.emplace_back(field.value);
            read.quoted.push_back(field.quoted);
        }
        outcome.records.push_back(std::move(read));
    }
    outcome.dialect = reader.GetDialect();
    outcome.error = reader.Failure() ? reader.Failure()->message : "";
    outcome.preamble = reader.Preamble();
    return outcome;
}

// Through read(2), as a file or a pipe is read.
Outcome ReadAll(const MemoryFile& file, const table::ReaderOptions& options) {
    file.Rewind();
    return ReadAll(table::Reader::FromDescriptor(file.Get(), options));
}

// The same with the header looked for and the preamble handed out as it grows.
Outcome ReadWithHeaderTest(const MemoryFile& file, table::ReaderOptions options) {
    std::string spilled;
    options.commentLines = true;
    options.preambleBytesHeld = kPreambleHeld;
    options.preambleSink = [&spilled](std::string_view bytes) { spilled.append(bytes); };
    options.headerFit = [](std::span<const table::Field> fields) {
        table::HeaderFit fit;
        for (const table::Field& field : fields) {
            fit.namesInputs = fit.namesInputs || field.value == kInputName;
            fit.recognisedNames += field.value == kInputName || field.value == kKnownName ? 1 : 0;
        }
        return fit;
    };
    file.Rewind();
    table::Reader reader = table::Reader::FromDescriptor(file.Get(), options);
    Outcome outcome = ReadAll(std::move(reader));
    outcome.preamble = spilled + outcome.preamble;
    return outcome;
}

// Through fread from a stream over the bytes: the reads of a few bytes cost no system call.
Outcome ReadAll(std::string_view bytes, const table::ReaderOptions& options) {
    std::string copy(bytes);
    std::FILE* stream = ::fmemopen(copy.data(), copy.size(), "rb");
    fuzz::Require(stream != nullptr, "a memory stream can be made");
    Outcome outcome = ReadAll(table::Reader::FromFile(stream, options));
    std::fclose(stream);
    return outcome;
}

std::string Show(const Outcome& outcome) {
    std::string text = "delimiter " + fuzz::Visible(std::string(1, outcome.dialect.delimiter)) +
                       ", error \"" + outcome.error + "\", records:";
    for (const ReadRecord& record : outcome.records) {
        text += "\n    line " + std::to_string(record.line) + ":";
        for (const std::string& raw : record.raw) {
            text += " [" + fuzz::Visible(raw) + "]";
        }
    }
    return text;
}

void CheckRawRoundTrip(std::string_view input, const Outcome& outcome) {
    const MemoryFile out("");
    table::WriterOptions writing = table::WriterOptionsFor(outcome.dialect);
    writing.bufferBytes = kWriteBufferBytes;
    table::Writer writer(out.Get(), writing);
    const std::size_t markBytes = outcome.dialect.bom ? table::kUtf8Bom.size() : 0;
    writer.Raw(outcome.preamble);
    writer.EndRecord(table::LineEnd::None);
    std::size_t offset = markBytes + outcome.preamble.size();
    for (const ReadRecord& record : outcome.records) {
        const auto newlines = std::count(input.begin() + static_cast<std::ptrdiff_t>(markBytes),
                                         input.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
        if (record.line != 1 + static_cast<std::uint64_t>(newlines)) {
            fuzz::Fail("a record starts on the line its offset says",
                       "line " + std::to_string(record.line) + " at offset " +
                           std::to_string(offset) + " of " + fuzz::Visible(input));
        }
        for (const std::string& raw : record.raw) {
            writer.Raw(raw);
            offset += raw.size();
        }
        const std::size_t delimiters = record.raw.size() - 1; // a record has at least one field
        offset += delimiters + table::LineEndBytes(record.lineEnd).size();
        writer.EndRecord(record.lineEnd);
        if (record.consumedAfter != offset) {
            fuzz::Fail("the bytes consumed end at the record",
                       std::to_string(record.consumedAfter) + " != " + std::to_string(offset));
        }
    }
    fuzz::Require(writer.Flush(), "the writer writes into memory");
    const std::string written = out.Bytes();
    if (written != input) {
        fuzz::Fail("the raw fields written back give the input",
                   "in:  " + fuzz::Visible(input) + "\n  out: " + fuzz::Visible(written));
    }
}

void CheckValueRoundTrip(const Outcome& outcome) {
    const MemoryFile out("");
    table::WriterOptions writing = table::WriterOptionsFor(outcome.dialect);
    writing.bufferBytes = kWriteBufferBytes;
    table::Writer writer(out.Get(), writing);
    for (const ReadRecord& record : outcome.records) {
        for (const std::string& value : record.values) {
            writer.Value(value);
        }
        // Always a line end: a last record of one empty value would vanish without one.
        writer.EndRecord();
    }
    fuzz::Require(writer.Flush(), "the writer writes into memory");

    table::ReaderOptions options;
    options.delimiter = outcome.dialect.delimiter;
    const Outcome reread = ReadAll(out, options);
    bool same = reread.error.empty() && reread.records.size() == outcome.records.size();
    for (std::size_t i = 0; same && i < reread.records.size(); ++i) {
        same = reread.records[i].values == outcome.records[i].values;
    }
    if (!same) {
        fuzz::Fail("values written by the writer read back the same",
                   "first: " + Show(outcome) + "\n  written: " + fuzz::Visible(out.Bytes()) +
                       "\n  read back: " + Show(reread));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const MemoryFile file(input);

    table::ReaderOptions options;
    options.maxRecordBytes = kRecordCap;
    const Outcome outcome = ReadAll(file, options);

    options.chunkBytes = 1 + size % kLargestSmallRead;
    const Outcome bySmallReads = ReadAll(input, options);
    const bool same = bySmallReads.records == outcome.records &&
                      bySmallReads.error == outcome.error &&
                      bySmallReads.dialect.delimiter == outcome.dialect.delimiter &&
                      bySmallReads.dialect.bom == outcome.dialect.bom &&
                      bySmallReads.dialect.lineEnd == outcome.dialect.lineEnd;
    if (!same) {
        fuzz::Fail("the read size changes nothing",
                   "large reads: " + Show(outcome) + "\n  reads of " +
                       std::to_string(options.chunkBytes) + ": " + Show(bySmallReads));
    }

    if (outcome.error.empty()) {
        CheckRawRoundTrip(input, outcome);
        CheckValueRoundTrip(outcome);
    }

    options.chunkBytes = table::kReadChunkBytes;
    const Outcome withHeader = ReadWithHeaderTest(file, options);
    options.chunkBytes = 1 + size % kLargestSmallRead;
    const Outcome withHeaderBySmallReads = ReadWithHeaderTest(file, options);
    if (withHeaderBySmallReads.records != withHeader.records ||
        withHeaderBySmallReads.preamble != withHeader.preamble ||
        withHeaderBySmallReads.error != withHeader.error ||
        withHeaderBySmallReads.dialect.delimiter != withHeader.dialect.delimiter) {
        fuzz::Fail("the read size changes nothing when the header is looked for",
                   "large reads: " + Show(withHeader) + " preamble " +
                       fuzz::Visible(withHeader.preamble) + "\n  reads of " +
                       std::to_string(options.chunkBytes) + ": " + Show(withHeaderBySmallReads) +
                       " preamble " + fuzz::Visible(withHeaderBySmallReads.preamble));
    }
    // With no record at all the empty lines at the end are counted and never held.
    if (withHeader.error.empty() && !withHeader.records.empty()) {
        CheckRawRoundTrip(input, withHeader);
    }
    return 0;
}
