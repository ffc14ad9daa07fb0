#pragma once

// What a user relies on in the main window whatever he has done before: every field shows a
// number of its own format and range, the dew-point tab's four quantities agree with each other,
// the humidity tab's results and ice box follow its readings, and the view, the window's height
// and the copied line match what is on the screen. Checked after every action of a random
// session; each breach is named, so that a long session can count the breaches of each rule.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QLabel;
class QObject;
class QLineEdit;
class QWidget;
namespace testsupport {
class TestWindow;
}

namespace session {

struct Violation {
    QString invariant; // the rule, the same text for every breach of it
    QString detail;    // what was seen
};
using Violations = QList<Violation>;

// The entry fields' tags.
inline constexpr int kFirstTag = 1;
inline constexpr int kLastTag = 8;
inline constexpr int kDryTag = 1;
inline constexpr int kWetTag = 2;
inline constexpr int kPressureTag = 3;
inline constexpr int kAirTag = 4;
inline constexpr int kDewPointTag = 5;
inline constexpr int kDepressionTag = 6;
inline constexpr int kRelHumTag = 7;
inline constexpr int kAirPressureTag = 8;

// The number of an entry field (1 to 8, the calculator's order of fields), found by its name;
// 0 for anything else. And the entry field of a number.
int TagOf(const QObject* control);
QLineEdit* FieldOfTag(const testsupport::TestWindow& form, int tag);

// The numbers the user may type into a field (both bounds accepted; kept in single precision,
// so the highest dry-bulb reading lies a little above 49.9).
struct TypingRange {
    float lowest;
    float highest;
};
TypingRange TypingRangeOf(int tag);

// The most characters the user can type or paste into a field: six for the two pressures, five
// for the others. A longer number written by the program stays, but cannot grow.
int TypingLimitOf(int tag);

// The number of decimals a field shows in the view given.
int DecimalsOf(int tag, bool expertView);

// The text the field has in the window's layout, before anything is computed.
QString LayoutTextOf(int tag);

// The expert view is on: the view button is down.
bool ExpertView(const testsupport::TestWindow& form);

// The user is typing in the field: it has the focus and its text was changed since the program
// last wrote it; or it is the dry-bulb field, changed and left for its partner, which it waits
// for. Its text is his, not yet a number of the program.
bool BeingEdited(const QLineEdit* field);

// The dry-bulb reading waits for its partner: changed, and the focus gone on to another field.
bool DryBulbWaiting(const testsupport::TestWindow& form);

// The field shows the previous value of an entry it refused: red, with a tooltip that tells
// which value it kept.
bool ShowsPreviousValueBack(const QLineEdit* field);

// The number a settled field shows, or nothing when it does not read as a number.
std::optional<double> ValueOf(const QLineEdit* field);

// Everything the window shows that a calculation writes: the eight fields, the humidity tab's
// two results and the thirteen measures.
QStringList ShownTexts(const testsupport::TestWindow& form);

// The rules checked after every action. Some need what the window showed before the action,
// which BeforeAction records.
class Invariants {
public:
    explicit Invariants(testsupport::TestWindow& form);

    void BeforeAction();
    Violations AfterAction();

    // The lowest and highest values seen in the fields that the program computes, as a line for
    // the report.
    QString Observations() const;

private:
    struct Extremes {
        double lowest = 0;
        double highest = 0;
        bool seen = false;
        void Add(double value);
    };

    void CheckWindow(Violations& found) const;
    void CheckFields(Violations& found);
    void CheckDewPointTab(Violations& found);
    void CheckHumidityTab(Violations& found) const;
    void CheckHandOver(Violations& found) const;
    void CheckView(Violations& found);
    void CheckMeasures(Violations& found) const;

    testsupport::TestWindow& form_;
    // A field keeps its layout text until the program first writes it; then its format holds.
    std::array<bool, kLastTag + 1> pristine_{};
    // The client height first seen in each view (index 0 simple, 1 expert); it never changes.
    std::array<int, 2> viewHeight_{};
    // The page the window opened on; the user's choice of page is recorded once he has made one.
    const QWidget* startPage_ = nullptr;
    bool pageChosen_ = false;

    // Before the action.
    bool wasOnHumidityTab_ = false;
    QString airBefore_;
    QString relHumBefore_;
    QString humidityLabelBefore_;

    // What the computed fields have shown.
    Extremes dewPoint_;
    Extremes depression_;
    Extremes relHumExpert_;
    Extremes airPressure_;
};

// The line that copyButton has put on the clipboard against the page in view.
Violations CheckCopiedLine(const testsupport::TestWindow& form);

} // namespace session
