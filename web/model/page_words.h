#pragma once

#include "calc/language.h"
#include "calc/measures.h"
#include "calc/window_words.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

// The page's words: the window's (calc/window_words.h) and those of the page's own controls,
// which the window has not (the switch of language, the settings that the window keeps in its
// settings file), with the names that a screen reader gives each control.
namespace web {

// The words of the page's own controls, in the shape of the window's.
std::span<const calc::words::Word> PageOwnWords();

// A control's text in a role, from the window's words or the page's own; the instruments'
// buttons are captioned with their speeds (calc/instrument_words.h).
std::string PageWord(std::string_view control, calc::words::Role role, calc::Language language);

// A caption as a screen reader says it: without the accelerator's "&" ("&&" stays one "&"), one
// space after each comma ("Влажность,%" reads "Влажность, %"), no doubled or trailing spaces.
std::string Spoken(std::string_view caption);

// The name a screen reader gives a control: its own name where it has one, else its caption as
// spoken.
std::string NameOf(std::string_view control, calc::Language language);

// The measures' rows on the page: the measure, its id, and what its value shows before the first
// pass of the expert view.
struct MeasureRow {
    calc::Measure measure;
    std::string_view id;
    std::string_view placeholder;
};
extern const std::array<MeasureRow, calc::kMeasureCount> kMeasureRows;

} // namespace web
