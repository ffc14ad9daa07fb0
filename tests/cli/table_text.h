#pragma once

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Reading what tumanika-calc writes: its CSV tables (no quoting, "." as the point, LF) and the
// text that pdftotext takes out of its PDF.
namespace table_test {

struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    // The index of a column; fails the test's lookups with npos when missing.
    std::size_t Column(std::string_view name) const {
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (header[i] == name) {
                return i;
            }
        }
        return std::string::npos;
    }
};

inline std::vector<std::string> Split(std::string_view line, char delimiter) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t end = line.find(delimiter); end != std::string_view::npos;
         end = line.find(delimiter, start)) {
        cells.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
    cells.emplace_back(line.substr(start));
    return cells;
}

inline CsvTable ParseCsv(std::string_view text) {
    CsvTable table;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (first) {
            table.header = Split(line, ',');
            first = false;
        } else {
            table.rows.push_back(Split(line, ','));
        }
    }
    return table;
}

// A decimal number ("-0.2035", "13.7") in millionths, exactly; nothing when it is not one.
inline std::optional<std::int64_t> Millionths(std::string_view text) {
    constexpr int kDecimals = 6;
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty() || text == ".") {
        return std::nullopt;
    }
    std::int64_t value = 0;
    int decimals = -1;
    for (const char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9' || decimals >= kDecimals) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (decimals >= 0) {
            ++decimals;
        }
    }
    for (int d = decimals < 0 ? 0 : decimals; d < kDecimals; ++d) {
        value *= 10;
    }
    return negative ? -value : value;
}

// The words of every line of a text, split at blanks.
inline std::vector<std::vector<std::string>> WordLines(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        lines.emplace_back();
        for (std::string word; words >> word;) {
            lines.back().push_back(word);
        }
    }
    return lines;
}

// Whether some line holds these words one after the other.
inline bool HasWordRun(const std::vector<std::vector<std::string>>& lines,
                       const std::vector<std::string>& run) {
    for (const std::vector<std::string>& line : lines) {
        for (std::size_t start = 0; start + run.size() <= line.size(); ++start) {
            bool all = true;
            for (std::size_t i = 0; i < run.size() && all; ++i) {
                all = line[start + i] == run[i];
            }
            if (all) {
                return true;
            }
        }
    }
    return false;
}

} // namespace table_test
