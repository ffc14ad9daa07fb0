#pragma once

#include "cli/station/encoding.h"

#include <optional>
#include <string>
#include <string_view>

// The words a station writes in its ice column: 1 and 0 as the tool's own output has them, and
// the Russian words of the observers' journals and spreadsheets («лёд», «да», «нет»...).
namespace cli {

// Whether a cell of the ice column says ice (true) or water (false) on the wet bulb: one of the
// words for either, surrounding blanks ignored, in any case (ё as е), read as `encoding` says
// (calc/text_encoding.h's rules for Encoding::Detected); nothing for any other text.
std::optional<bool> IceOfCell(std::string_view cell, Encoding encoding);

// The words for a sentence about a cell that is neither, in the encoding its cell was read in
// (so that the sentence is converted for the terminal with the cell):
// "ice (1, л, ...) nor water (0, в, ...)".
std::string IceWordChoices(std::string_view cell, Encoding encoding);

} // namespace cli
