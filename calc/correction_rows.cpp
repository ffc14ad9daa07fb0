#include "calc/correction_rows.h"

#include "calc/text_encoding.h"

#include <array>

namespace calc::correction_rows {

namespace {

constexpr char kQuote = '"';
constexpr char kSemicolon = ';';
constexpr char kComma = ',';
constexpr std::string_view kMinusSign = "\xE2\x88\x92"; // U+2212

// The header's words, cell by cell, in both languages (lower case).
constexpr std::array<std::array<std::string_view, 2>, 3> kHeaderWords = {{
    {"от", "from"},
    {"до", "to"},
    {"поправка", "correction"},
}};

// Upper-case letters that the header's words may have, and the distance to their lower case.
constexpr char32_t kFirstLatinCapital = U'A';
constexpr char32_t kLastLatinCapital = U'Z';
constexpr char32_t kLatinCaseDistance = U'a' - U'A';
constexpr char32_t kFirstCyrillicCapital = U'А'; // U+0410
constexpr char32_t kLastCyrillicCapital = U'Я';  // U+042F
constexpr char32_t kCyrillicCaseDistance = U'а' - U'А';

// A number with more whole degrees than this is too large to hold (and lies far beyond any
// scale); its tenths stay far below the largest long long.
constexpr long long kHugeWhole = 100'000'000'000'000;
constexpr long long kTen = 10;

// The text in lower case, as far as Latin and Russian letters go.
std::string Folded(std::string_view text) {
    std::string folded;
    while (!text.empty()) {
        char32_t code = 0;
        const std::size_t length = text::Utf8SequenceAt(text, code);
        if (length == 0) {
            folded.push_back(text.front());
            text.remove_prefix(1);
            continue;
        }
        if (code >= kFirstLatinCapital && code <= kLastLatinCapital) {
            code += kLatinCaseDistance;
        } else if (code >= kFirstCyrillicCapital && code <= kLastCyrillicCapital) {
            code += kCyrillicCaseDistance;
        }
        text::AppendUtf8(folded, code);
        text.remove_prefix(length);
    }
    return folded;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

char DelimiterOf(std::string_view row) {
    return row.find(kSemicolon) != std::string_view::npos ? kSemicolon : kComma;
}

std::optional<std::vector<std::string>> SplitCells(std::string_view row, char delimiter) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (quoted) {
            if (c != kQuote) {
                cell.push_back(c);
            } else if (i + 1 < row.size() && row[i + 1] == kQuote) {
                cell.push_back(kQuote);
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == kQuote) {
            quoted = true;
        } else if (c == delimiter) {
            cells.emplace_back(text::Trimmed(cell));
            cell.clear();
        } else {
            cell.push_back(c);
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    cells.emplace_back(text::Trimmed(cell));
    return cells;
}

bool IsHeader(const std::vector<std::string>& cells) {
    if (cells.size() != kHeaderWords.size()) {
        return false;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string word = Folded(cells[i]);
        if (word != kHeaderWords[i][0] && word != kHeaderWords[i][1]) {
            return false;
        }
    }
    return true;
}

TenthsCell ReadTenths(std::string_view cell, long long& tenths) {
    bool negative = false;
    if (!cell.empty() && (cell.front() == '+' || cell.front() == '-')) {
        negative = cell.front() == '-';
        cell.remove_prefix(1);
    } else if (cell.starts_with(kMinusSign)) {
        negative = true;
        cell.remove_prefix(kMinusSign.size());
    }
    long long whole = 0; // the digits before the mark
    int tenth = 0;       // the first digit after it
    bool sawDigit = false;
    bool sawMark = false;
    std::size_t decimals = 0;
    bool huge = false;
    bool belowTenths = false;
    for (const char c : cell) {
        if (c == '.' || c == ',') {
            if (sawMark) {
                return TenthsCell::NotANumber;
            }
            sawMark = true;
        } else if (!IsDigit(c)) {
            return TenthsCell::NotANumber;
        } else {
            sawDigit = true;
            const int digit = c - '0';
            if (!sawMark) {
                huge = huge || whole > kHugeWhole;
                whole = huge ? whole : whole * kTen + digit;
            } else if (++decimals == 1) {
                tenth = digit;
            } else {
                belowTenths = belowTenths || digit != 0;
            }
        }
    }
    if (!sawDigit) {
        return TenthsCell::NotANumber;
    }
    if (belowTenths) {
        return TenthsCell::BelowTenths;
    }
    if (huge) {
        return TenthsCell::Huge;
    }
    const long long magnitude = whole * kTen + tenth;
    tenths = negative ? -magnitude : magnitude;
    return TenthsCell::Number;
}

} // namespace calc::correction_rows
