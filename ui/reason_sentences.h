#pragma once

#include "calc/calculator.h"

#include <QString>

// The sentences that tell the observer why the calculator refused or replaced a reading: one
// table keyed by the calculator's reasons (calc::Reason), in Russian, each with the numbers that
// matter. The texts go through Qt's translation (context "ReasonSentences"), so that a
// translation can be added by installing a translator; without one they read as written.
namespace reasonsentences {

// What a sentence needs besides its notice: the readings as the fields show them, the view, and
// what the observer did.
struct Situation {
    QString dry; // the dry-bulb reading
    QString wet; // the wet-bulb reading
    QString air; // the dew-point tab's air temperature
    bool expertView = false;
    bool iceTicked = false; // the observer's last click on the ice box ticked it
    QString key;            // a refused key as the observer typed it ("ж", "Ctrl+V")
};

// The sentence for a notice, e.g. «Сухой: 75.0 — вне диапазона −20…49.9 °C, оставлено 20.0».
QString SentenceOf(const calc::Notice& notice, const Situation& situation);

// Why a control is shown in teal: the humidity caption in deep frost (the ice is forced), the ice
// box between 0.1 and 5.9 °C (ice is taken with a warning).
QString DeepFrostSentence(const Situation& situation);
QString ThawZoneSentence(const Situation& situation);

} // namespace reasonsentences
