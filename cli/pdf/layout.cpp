#include "cli/pdf/layout.h"

#include <algorithm>

namespace cli::pdf {

namespace {

constexpr int kTenthsPerDegree = 10;
// The dry-bulb heading and the column heads.
constexpr std::size_t kBlockHeadingLines = 2;

class Pager {
public:
    Pager(const std::vector<TableReading>& readings, PageCapacity capacity)
        : readings_(readings), capacity_(capacity) {}

    // Lays out the block of one dry-bulb reading: readings [first, end), water before ice.
    void Block(std::size_t first, std::size_t end) {
        if (Room() < kBlockHeadingLines + kLeastReadingsUnderHeading) {
            NewColumn();
        }
        Put({LineKind::DryHeading, first, false});
        Put({LineKind::ColumnHeads, first, false});
        for (std::size_t i = first; i < end; ++i) {
            const bool firstIce = readings_[i].ice && (i == first || !readings_[i - 1].ice);
            if (firstIce) {
                if (Room() < 1 + std::min(kLeastReadingsUnderHeading, end - i)) {
                    ContinueInNewColumn(i, false);
                }
                Put({LineKind::IceHeading, i, false});
            }
            if (Room() == 0) {
                ContinueInNewColumn(i, readings_[i].ice);
            }
            Put({LineKind::Reading, i, false});
        }
    }

    std::vector<Page> Pages() && { return std::move(pages_); }

private:
    std::size_t Room() const {
        if (pages_.empty()) {
            return 0;
        }
        return capacity_.linesPerColumn - pages_.back().columns.back().size();
    }

    void NewColumn() {
        if (pages_.empty() || pages_.back().columns.size() == capacity_.columnsPerPage) {
            pages_.emplace_back();
        }
        pages_.back().columns.emplace_back();
    }

    // Breaks the block before reading i: the next column starts with its headings again, and
    // with the ice heading when the ice section goes on.
    void ContinueInNewColumn(std::size_t i, bool iceGoesOn) {
        NewColumn();
        Put({LineKind::DryHeading, i, true});
        Put({LineKind::ColumnHeads, i, true});
        if (iceGoesOn) {
            Put({LineKind::IceHeading, i, true});
        }
    }

    void Put(const Line& line) {
        Page& page = pages_.back();
        const int dry = readings_[line.reading].dryTenths;
        if (page.columns.size() == 1 && page.columns.front().empty()) {
            page.firstDryTenths = dry;
        }
        page.lastDryTenths = dry;
        page.columns.back().push_back(line);
    }

    const std::vector<TableReading>& readings_;
    PageCapacity capacity_;
    std::vector<Page> pages_;
};

} // namespace

std::vector<Page> LayOut(const std::vector<TableReading>& readings, PageCapacity capacity) {
    capacity.linesPerColumn = std::max(capacity.linesPerColumn, kLeastLinesPerColumn);
    capacity.columnsPerPage = std::max<std::size_t>(capacity.columnsPerPage, 1);
    Pager pager(readings, capacity);
    for (std::size_t first = 0; first < readings.size();) {
        std::size_t end = first + 1;
        while (end < readings.size() && readings[end].dryTenths == readings[first].dryTenths) {
            ++end;
        }
        pager.Block(first, end);
        first = end;
    }
    return std::move(pager).Pages();
}

std::optional<std::size_t> PageOf(const std::vector<Page>& pages, std::size_t reading) {
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const Column& column : pages[p].columns) {
            for (const Line& line : column) {
                if (line.kind == LineKind::Reading && line.reading == reading) {
                    return p;
                }
            }
        }
    }
    return std::nullopt;
}

std::vector<IndexEntry> DryIndex(const std::vector<Page>& pages,
                                 const std::vector<TableReading>& readings) {
    std::vector<IndexEntry> entries;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const Column& column : pages[p].columns) {
            for (const Line& line : column) {
                if (line.kind != LineKind::DryHeading || line.continued) {
                    continue;
                }
                const int dry = readings[line.reading].dryTenths;
                if (entries.empty() || dry % kTenthsPerDegree == 0) {
                    entries.push_back({dry, p});
                }
            }
        }
    }
    return entries;
}

} // namespace cli::pdf
