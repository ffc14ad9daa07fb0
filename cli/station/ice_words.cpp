#include "cli/station/ice_words.h"

#include "cli/station/cells.h"
#include "cli/station/column_names.h"

#include <algorithm>
#include <array>

namespace cli {

namespace {

struct IceWord {
    std::string_view word; // as the observers write it, in lower case (UTF-8)
    bool ice;
};

// The one table of the ice column's words; the manual page lists them.
constexpr std::array<IceWord, 10> kIceWords = {{
    {"1", true},
    {"л", true},
    {"лёд", true},
    {"лед", true},
    {"да", true},
    {"есть", true},
    {"0", false},
    {"в", false},
    {"вода", false},
    {"нет", false},
}};

// The cell is read as Windows-1251 where its encoding says so, or where it is not known and the
// cell's own bytes are taken for it.
bool ReadAsWindows1251(std::string_view cell, Encoding encoding) {
    return encoding == Encoding::Windows1251 ||
           (encoding == Encoding::Detected && TakenForWindows1251(cell));
}

std::string WordsFor(bool ice) {
    std::string words;
    for (const IceWord& word : kIceWords) {
        if (word.ice == ice) {
            words += (words.empty() ? "" : ", ") + std::string(word.word);
        }
    }
    return words;
}

} // namespace

std::optional<bool> IceOfCell(std::string_view cell, Encoding encoding) {
    const std::string_view trimmed = Trimmed(cell);
    // The tool's own 1 and 0 are most rows' cells: found without converting anything.
    if (trimmed.size() == 1 && (trimmed[0] == '0' || trimmed[0] == '1')) {
        return trimmed[0] == '1';
    }
    // The words as they are compared, made once.
    static const std::array<std::string, kIceWords.size()> kCompared = [] {
        std::array<std::string, kIceWords.size()> compared;
        for (std::size_t i = 0; i < kIceWords.size(); ++i) {
            compared[i] = LowerCaseText(kIceWords[i].word);
        }
        return compared;
    }();
    const std::string text = ReadAsWindows1251(trimmed, encoding)
                                 ? LowerCaseText(Windows1251ToUtf8(trimmed))
                                 : LowerCaseText(trimmed);
    const auto found = std::find(kCompared.begin(), kCompared.end(), text);
    if (found == kCompared.end()) {
        return std::nullopt;
    }
    return kIceWords[static_cast<std::size_t>(found - kCompared.begin())].ice;
}

std::string IceWordChoices(std::string_view cell, Encoding encoding) {
    const std::string choices = "ice (" + WordsFor(true) + ") nor water (" + WordsFor(false) + ")";
    return ReadAsWindows1251(Trimmed(cell), encoding) ? calc::text::Utf8ToWindows1251(choices)
                                                      : choices;
}

} // namespace cli
