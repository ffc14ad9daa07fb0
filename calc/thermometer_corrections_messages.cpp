// The sentences of a correction file's refusals, in English for the tool's standard error and in
// Russian for the window's message box: one table, both languages side by side.
#include "calc/numtext.h"
#include "calc/text_encoding.h"
#include "calc/thermometer_corrections.h"

#include <array>
#include <cstdio>
#include <utility>

namespace calc {

namespace {

// A sentence's template per fault; the words in braces are filled in by Filled below.
struct Wording {
    CorrectionFault fault;
    std::string_view english;
    std::string_view russian;
};

constexpr std::array<Wording, 12> kWordings = {{
    {CorrectionFault::Utf16, "the file is UTF-16: save it as UTF-8 or Windows-1251",
     "файл в кодировке UTF-16: сохраните его в UTF-8 или Windows-1251"},
    {CorrectionFault::OpenQuote, "a quote is not closed", "кавычка не закрыта"},
    {CorrectionFault::CellCount, "{cells} where a row has three: from, to, correction{hint}",
     "{cells} вместо трёх: от, до, поправка{hint}"},
    {CorrectionFault::NotANumber, "{cell} is not a number", "{cell} — не число"},
    {CorrectionFault::NotInTenths, "{cell} is not in tenths of a degree",
     "{cell} — не в десятых долях градуса"},
    {CorrectionFault::BeyondScale, "{cell} lies beyond the scale of any thermometer",
     "{cell} — вне шкалы любого термометра"},
    {CorrectionFault::EndBelowStart, "the interval ends ({last}) below its start ({first})",
     "интервал кончается ({last}) ниже своего начала ({first})"},
    {CorrectionFault::TooLarge,
     "the correction {cell} is more than {most} °C in size: a certificate has none such (a "
     "typing slip?)",
     "поправка {cell} больше {most} °C по величине: таких в свидетельстве не бывает (опечатка?)"},
    {CorrectionFault::OutOfOrder,
     "the interval {first} to {last} lies below that of line {pline} ({pfirst} to {plast}): the "
     "intervals go up the scale",
     "интервал от {first} до {last} ниже интервала строки {pline} (от {pfirst} до {plast}): "
     "интервалы идут вверх по шкале"},
    {CorrectionFault::Overlap,
     "the interval {first} to {last} overlaps that of line {pline} ({pfirst} to {plast}): it "
     "must start at {next}",
     "интервал от {first} до {last} перекрывает интервал строки {pline} (от {pfirst} до "
     "{plast}): он должен начинаться с {next}"},
    {CorrectionFault::Gap,
     "the interval {first} to {last} leaves a gap after that of line {pline} ({pfirst} to "
     "{plast}): it must start at {next}",
     "между интервалом строки {pline} (от {pfirst} до {plast}) и интервалом от {first} до "
     "{last} пропуск: он должен начинаться с {next}"},
    {CorrectionFault::Empty, "no interval: the file has no row of from, to and correction",
     "в файле нет ни одного интервала (строки «от;до;поправка»)"},
}};

constexpr bool EveryFaultInOrder() {
    for (std::size_t i = 0; i < kWordings.size(); ++i) {
        if (kWordings[i].fault != static_cast<CorrectionFault>(i)) {
            return false;
        }
    }
    return kWordings.back().fault == CorrectionFault::Empty;
}
static_assert(EveryFaultInOrder(), "one wording per fault, in the order of CorrectionFault");

// What differs between the languages besides the templates.
struct Language {
    bool russian;
    std::string_view linePrefix;
    char decimalMark;
    std::string_view openQuote;
    std::string_view closeQuote;
    std::string_view commaHint; // after a row of more cells, in a file parted by commas
};

constexpr Language kEnglish{false, "line ", '.',
                            "\"",  "\"",    "; with a decimal comma the cells are parted by \";\""};
constexpr Language kRussian{
    true, "строка ", ',', "«", "»", "; при десятичной запятой ячейки разделяются знаком «;»"};

// The most bytes of a cell that a sentence quotes.
constexpr std::size_t kMostQuotedBytes = 40;

// Controls of ASCII and Latin-1 (which move a terminal's cursor or start its commands).
bool IsControl(char32_t code) {
    constexpr char32_t kSpace = 0x20;
    constexpr char32_t kDelete = 0x7F;
    constexpr char32_t kLastLatin1Control = 0x9F;
    return code < kSpace || (code >= kDelete && code <= kLastLatin1Control);
}

// A cell in the language's quotes: at most kMostQuotedBytes of it (cut between characters, "..."
// after it); a control and a byte that is no UTF-8 are shown as \xNN, byte by byte, so that the
// sentence is UTF-8 and nothing in it acts on a terminal.
std::string Quoted(std::string_view cell, const Language& language) {
    std::string text(language.openQuote);
    std::size_t taken = 0;
    while (taken < cell.size() && taken < kMostQuotedBytes) {
        char32_t code = 0;
        const std::size_t length = text::Utf8SequenceAt(cell.substr(taken), code);
        if (length != 0 && !IsControl(code)) {
            text += cell.substr(taken, length);
            taken += length;
            continue;
        }
        const std::size_t shown = length == 0 ? 1 : length;
        for (std::size_t i = 0; i < shown; ++i) {
            char escaped[sizeof "\\xFF"];
            std::snprintf(escaped, sizeof escaped, "\\x%02X",
                          static_cast<unsigned char>(cell[taken + i]));
            text += escaped;
        }
        taken += shown;
    }
    text += language.closeQuote;
    if (taken < cell.size()) {
        text += "...";
    }
    return text;
}

// "2 cells", "2 ячейки", "5 ячеек".
std::string CellsText(std::size_t cells, const Language& language) {
    const std::string count = std::to_string(cells);
    if (!language.russian) {
        return count + (cells == 1 ? " cell" : " cells");
    }
    const std::size_t lastTwo = cells % 100;
    const std::size_t last = cells % 10;
    if (last == 1 && lastTwo != 11) {
        return count + " ячейка";
    }
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        return count + " ячейки";
    }
    return count + " ячеек";
}

// The text a word in braces stands for.
std::string Value(std::string_view word, const CorrectionFileError& error,
                  const Language& language) {
    const auto tenths = [&](long long value) {
        return numtext::TenthsText(value, language.decimalMark);
    };
    if (word == "cell") {
        return Quoted(error.cell, language);
    }
    if (word == "cells") {
        return CellsText(error.cells, language);
    }
    if (word == "hint") {
        const bool commas = error.delimiter == ',' && error.cells > 3;
        return commas ? std::string(language.commaHint) : std::string();
    }
    if (word == "most") {
        return tenths(kMostCorrectionTenths);
    }
    if (word == "pline") {
        return std::to_string(error.previousLine);
    }
    const std::array<std::pair<std::string_view, long long>, 5> numbers = {{
        {"first", error.interval.first},
        {"last", error.interval.last},
        {"pfirst", error.previous.first},
        {"plast", error.previous.last},
        {"next", error.previous.last + 1},
    }};
    for (const auto& [name, value] : numbers) {
        if (word == name) {
            return tenths(value);
        }
    }
    return std::string(word);
}

std::string Sentence(const CorrectionFileError& error, const Language& language) {
    const Wording& wording = kWordings[static_cast<std::size_t>(error.fault)];
    std::string_view pattern = language.russian ? wording.russian : wording.english;
    std::string text;
    if (error.line != 0) {
        text = std::string(language.linePrefix) + std::to_string(error.line) + ": ";
    }
    while (!pattern.empty()) {
        const std::size_t open = pattern.find('{');
        const std::size_t close = pattern.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            text += pattern;
            break;
        }
        text += pattern.substr(0, open);
        text += Value(pattern.substr(open + 1, close - open - 1), error, language);
        pattern.remove_prefix(close + 1);
    }
    return text;
}

} // namespace

std::string EnglishReason(const CorrectionFileError& error) {
    return Sentence(error, kEnglish);
}

std::string RussianReason(const CorrectionFileError& error) {
    return Sentence(error, kRussian);
}

} // namespace calc
