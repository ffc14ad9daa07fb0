#pragma once

#include "cli/table/record_parser.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

// What the caller of the reader (reader.h) sets: the delimiter or its detection, the sizes, the
// comment lines, how the header is judged and where a long preamble goes.
namespace cli::table {

// Bytes asked of each read: few system calls, and still small beside the cache.
constexpr std::size_t kReadChunkBytes = 64 * 1024;
// The longest record (its line end included) before the reader gives up on the input: a row of
// an observation log is well under a kilobyte, so anything this long is not a table row.
constexpr std::size_t kMaxRecordBytes = 1024 * 1024;

// The rows looked at for the header, comment and empty lines not counted.
constexpr std::size_t kMostRowsBeforeHeader = 20;
// The preamble held before it goes to the preamble sink, bytes: far more than any title and
// notes above a table take.
constexpr std::size_t kPreambleBytesHeld = 1024 * 1024;

// What a row offers as the header, as the caller judges its names.
struct HeaderFit {
    bool namesInputs = false;        // every input the caller cannot do without has a column
    std::size_t recognisedNames = 0; // names the caller knows
};

struct ReaderOptions {
    std::optional<char> delimiter;                // nothing: detected from the header line
    std::size_t chunkBytes = kReadChunkBytes;     // bytes, at least 1
    std::size_t maxRecordBytes = kMaxRecordBytes; // bytes, at least 1
    bool commentLines = false;                    // '#' lines before the header are no records
    // Judges a row split into fields as the header; without it the first row is the header.
    std::function<HeaderFit(std::span<const Field>)> headerFit = nullptr;
    // Receives the preamble, whole lines at a time, once more than preambleBytesHeld of it has
    // been read; without it the preamble is held whole.
    std::function<void(std::string_view)> preambleSink = nullptr;
    std::size_t preambleBytesHeld = kPreambleBytesHeld; // bytes
};

} // namespace cli::table
