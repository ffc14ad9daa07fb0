#pragma once

#include "calc/language.h"

#include <cstdint>
#include <span>
#include <string_view>

// The words of the calculator's window in every language: each control's caption, its hint and
// the name a screen reader gives it, the texts of the ventilation warning and of the About box.
// A control is known by the stable id that the web page gives it ("dry", "measure-e", "copy");
// the Russian column is what the desktop window shows. The web page speaks from this table; the
// window can take its words from it when it learns another language.
namespace calc::words {

// What a text of a control is.
enum class Role : std::uint8_t {
    Caption,     // the text shown on or beside it; "&" marks its accelerator ("&&" is an "&")
    Hint,        // its tooltip
    Name,        // what a screen reader calls it, where that is not its caption as spoken
    Description, // what a screen reader adds, where that is not its hint
};

struct Word {
    std::string_view control;
    Role role;
    Texts texts;
};

// Every word once, the controls in the order of the window's layout.
std::span<const Word> AllWords();

// A control's text in a role and a language; empty when the control has none in that role.
std::string_view WordOf(std::string_view control, Role role, Language language);

} // namespace calc::words
