#pragma once

#include "calc/calculator.h"
#include "calc/language.h"

#include <string>

// The sentences that tell why the calculator refused or replaced what it was given, as the page
// takes them from the core's table of reasons.
namespace web {

// What a sentence needs besides its notice: the readings as the fields show them, the view, and
// what the observer did.
struct Situation {
    std::string dry; // the dry-bulb reading
    std::string wet; // the wet-bulb reading
    std::string air; // the dew-point tab's air temperature
    bool expertView = false;
    bool iceTicked = false; // the observer's last click on the ice box ticked it
    std::string key;        // a refused key as the observer typed it
};

std::string SentenceOf(const calc::Notice& notice, const Situation& situation,
                       calc::Language language);
// Why a control is shown in teal: the humidity caption in deep frost, the ice box where ice is
// taken with a warning.
std::string DeepFrostSentence(const Situation& situation, calc::Language language);
std::string ThawZoneSentence(const Situation& situation, calc::Language language);

} // namespace web
