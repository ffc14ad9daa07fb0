#pragma once

// The actions of a random session on the main window, each done as a user does it: clicks with
// the mouse, keys with the character the platform gives them, a paste by the mouse. Actions that
// know what they should cause check it themselves: the key filter's alarm for every key, the
// ventilation warning, the focus after the view button, the copied line.
#include "tests/ui/session_invariants.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <random>

class QLineEdit;
class QWidget;
namespace testsupport {
class TestWindow;
}

namespace session {

struct ActionOutcome {
    QString description; // what was done, in words a reproduction by hand can follow
    Violations violations;
};

class Actions {
public:
    Actions(testsupport::TestWindow& form, std::uint32_t seed);

    // Does one action chosen at random among those the window offers at the moment.
    ActionOutcome Perform();

    // How often each kind of action was done, as a line for the report.
    QString Tally() const;

private:
    enum Kind {
        kTypeKeys,
        kTypeNumber,
        kPaste,
        kLeaveByTab,
        kLeaveByEnter,
        kLeaveByCalc,
        kClickTab,
        kCtrlTab,
        kClickIce,
        kOtherVentilation,
        kSameVentilation,
        kToggleView,
        kCopy,
        kKeyOnButton,
        kKindCount
    };

    bool Possible(Kind kind) const;
    void Do(Kind kind, ActionOutcome& outcome);

    // A random field of the page in view; a click into it (which leaves the field before).
    QLineEdit* ClickIntoRandomField(ActionOutcome& outcome);
    // Types one character as the platform delivers it and checks the key filter's answer.
    void TypeCharacter(QLineEdit* field, QChar character, ActionOutcome& outcome);
    QString PlausibleNumber(const QLineEdit* field);
    QString RandomPasteText();
    void ChooseVentilation(QWidget* button, bool expectWarning, ActionOutcome& outcome);
    void PressKeyOnButton(ActionOutcome& outcome);
    // The controls that Tab visits on the page in view, in their order, the window's buttons last.
    QList<QWidget*> TabCycle() const;
    void CheckTabOrder(const QWidget* from, bool backwards, const QList<QWidget*>& cycle,
                       ActionOutcome& outcome) const;
    // A dry-bulb reading that waits for its partner after the action (waitedBefore: it waited
    // before too): only while the focus is among the humidity tab's fields, computing nothing.
    void CheckWaiting(Kind kind, bool waitedBefore, const QStringList& shownBefore,
                      ActionOutcome& outcome) const;
    void RegainInput();

    int Uniform(int lowest, int highest);
    double UniformReal(double lowest, double highest);
    bool Chance(double probability);

    testsupport::TestWindow& form_;
    std::mt19937 random_;
    std::discrete_distribution<int> kinds_;
    std::array<long, kKindCount> done_{};
};

} // namespace session
