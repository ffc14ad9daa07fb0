#pragma once

#include "cli/handbook/psychrometric_table.h"

#include <cstddef>
#include <optional>
#include <vector>

// How the handbook's readings fall onto pages: every page holds a few columns of equal lines;
// every dry-bulb reading is a block of lines (its heading, the column heads, the readings with
// water, then those with ice under a heading of their own). A block broken by the end of a column
// goes on in the next one under its headings again, so that every column can be read alone.
// Only counting here, no drawing: the sizes come from the page painter.
namespace cli::pdf {

enum class LineKind {
    DryHeading,  // "t = 20.0 °C": the dry-bulb reading of the block
    ColumnHeads, // the names and units of the columns
    IceHeading,  // the readings below are with ice on the wet bulb
    Reading,     // one wet-bulb reading with its humidity, dew point and vapour pressure
};

struct Line {
    LineKind kind = LineKind::Reading;
    std::size_t reading = 0; // the reading shown, or the first one under the heading
    bool continued = false;  // a heading repeated at the top of a column
};

using Column = std::vector<Line>;

struct Page {
    std::vector<Column> columns;
    int firstDryTenths = 0; // the dry-bulb readings on the page, for its running header
    int lastDryTenths = 0;
};

struct PageCapacity {
    std::size_t linesPerColumn = 0; // at least kLeastLinesPerColumn
    std::size_t columnsPerPage = 0; // at least 1
};

// A block or an ice section starts in a column only where its headings and this many readings
// fit; otherwise it starts at the top of the next column.
inline constexpr std::size_t kLeastReadingsUnderHeading = 3;
// Room for the headings of a continued ice section and a reading under them.
inline constexpr std::size_t kLeastLinesPerColumn = 4;

std::vector<Page> LayOut(const std::vector<TableReading>& readings, PageCapacity capacity);

// The page (index into pages) that shows a reading.
std::optional<std::size_t> PageOf(const std::vector<Page>& pages, std::size_t reading);

// Where the block of a dry-bulb reading starts, for the index of the title page: every whole
// degree of the range, and its first reading.
struct IndexEntry {
    int dryTenths = 0;
    std::size_t page = 0; // index into pages
};
std::vector<IndexEntry> DryIndex(const std::vector<Page>& pages,
                                 const std::vector<TableReading>& readings);

} // namespace cli::pdf
