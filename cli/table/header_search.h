#pragma once

#include "cli/table/input_buffer.h"
#include "cli/table/reader_options.h"
#include "cli/table/record_parser.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Where a table's header is: the comment lines and empty lines at the start, the title rows
// above the header, the header found among the first rows as the caller judges their names,
// and its delimiter detected from it (reader.h lists the rules). What lies above the header is
// the preamble, held here.
namespace cli::table {

// The lines above the header, bytes and line ends as they were: held up to a number of bytes,
// then handed to a sink as they are read; a run of empty lines counted, not held, until a line
// after it comes.
class Preamble {
public:
    Preamble(std::function<void(std::string_view)> sink, std::size_t bytesHeld)
        : sink_(std::move(sink)), bytesHeld_(bytesHeld) {}

    // A comment line, or an empty one: counted while it continues a run of the same.
    void Keep(std::string_view line);
    // Rows above the header, after the empty lines before them.
    void KeepRows(std::string_view bytes);
    // Counts a run of "\n" lines at once; false when the run pending is of "\r\n" lines.
    bool CountNewlines(std::size_t count);

    // What is held, less what went to the sink.
    const std::string& Text() const { return text_; }

private:
    void FlushEmptyLines();
    void Hold(std::string_view bytes);

    std::function<void(std::string_view)> sink_;
    std::size_t bytesHeld_;
    std::string text_;
    // A run of empty lines, counted: the line ("\n" or "\r\n") and how often.
    std::string emptyLine_;
    std::uint64_t emptyLines_ = 0;
};

// Takes the comment lines and the rows above the header into the preamble and leaves the input
// at the header's start; the table's delimiter. False on a failure, which the input holds.
bool FindHeader(InputBuffer& input, RecordParser& parser, const ReaderOptions& options,
                Preamble& preamble, char& delimiter);

} // namespace cli::table
