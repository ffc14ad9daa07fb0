#pragma once

#include "calc/calculator.h"
#include "calc/language.h"
#include "calc/thermometer_corrections.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The sentences that tell the observer why the calculator refused or replaced a reading: one
// table keyed by the calculator's reasons (calc::Reason), each sentence with the numbers that
// matter, and one column per language. The window and the web page take every sentence from
// here. The Russian column is the source text of Qt's translations (context
// kTranslationContext), marked in the table for Qt's translation tools; the window hands its
// translator in, so that a translation installed into the program changes what it shows.
// Texts are UTF-8.
namespace calc::sentences {

// The table's languages, a column each (calc/language.h).
using calc::kLanguageCount;
using calc::Language;

// The context under which Qt's translation tools file the Russian column.
inline constexpr char kTranslationContext[] = "ReasonSentences";

// What a sentence needs besides its notice: the readings as the fields show them, the view, and
// what the observer did.
struct Situation {
    std::string dry; // the dry-bulb reading
    std::string wet; // the wet-bulb reading
    std::string air; // the dew-point tab's air temperature
    bool expertView = false;
    bool iceTicked = false; // the observer's last click on the ice box ticked it
    std::string key;        // a refused key as the observer typed it ("ж", "Ctrl+V")
};

// The situation of the calculator now: its readings as the fields write the values the
// calculation used, and its view, with what the observer did.
Situation SituationOf(const Calculator& calculator, bool iceTicked, std::string key);

// The text that a sentence is made from, given the table's text: a translation of it, or the
// text itself. Without one, the table's text is used as it stands.
using Translation = std::function<std::string(const char* text)>;

// The sentence for a notice, e.g. «Сухой: 75.0 — вне диапазона −20…49.9 °C, оставлено 20.0».
std::string SentenceOf(const Notice& notice, const Situation& situation,
                       Language language = Language::Russian, const Translation& translation = {});

// Why a control is shown in teal: the humidity caption in deep frost (the ice is forced), the ice
// box while the dry-bulb reading lies where ice is taken with a warning (0.1 to 5.9 °C).
std::string DeepFrostSentence(const Situation& situation, Language language = Language::Russian,
                              const Translation& translation = {});
std::string ThawZoneSentence(const Situation& situation, Language language = Language::Russian,
                             const Translation& translation = {});

// What stands behind a thermometer's field that shows the temperature its certificate gives:
// the reading and its correction, «отсчёт 20.0, поправка +0.1».
std::string CorrectionSentence(const CorrectedReading& corrected,
                               Language language = Language::Russian,
                               const Translation& translation = {});

} // namespace calc::sentences
