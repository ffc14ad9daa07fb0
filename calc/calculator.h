#pragma once

#include "calc/corrected_entry.h"
#include "calc/dewpoint_conversion.h"
#include "calc/fields.h"
#include "calc/language.h"
#include "calc/measures.h"
#include "calc/psychrometer.h"
#include "calc/reasons.h"
#include "physics/wetbulb.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The window's model, without the window: the values of both tabs, the fields' texts and marks,
// the colours, the ice box, the ventilation, the view and the copied line. It takes what the user
// did (a field typed into and left, a key, the ice box clicked, a ventilation chosen, the page or
// the view changed) and holds what the window must show; each action reports how many alarms it
// sounded, why it refused or replaced what it was given, and whether the ventilation warning is
// due. The numbers come from the pure conversions (calc/psychrometer.h,
// calc/dewpoint_conversion.h, calc/measures.h); what the model adds is the window's: which
// field drives, what is read again, what turns which colour and when the alarm sounds.
//
// A field's modified mark works as an edit box's does: typing sets it, a text written by the
// calculator clears it; the calculation reads only marked fields and the driving field of a
// conversion is the first marked one.
//
// The dry-bulb reading waits for its partner: the observer types the new dry-bulb reading and goes
// on into the wet-bulb field (or the pressure), and computing then would pair the new dry bulb
// with the previous observation's wet bulb, a false alarm. So a changed dry-bulb field left into
// another entry field of the humidity tab computes nothing and keeps its mark; the calculation
// runs when a changed field of the tab is left, or when the observer leaves the tab's fields any
// other way (Enter, a button, the ice box, a ventilation, another page), each of which runs the
// calculation that leaving the dry-bulb field would have run. The dew-point tab's fields compute
// as they are left: there a changed air temperature leads a humidity typed after it.
//
// A thermometer with a certificate (StartChoices::certificates): what the observer types into its
// field is the thermometer's reading; the field, once read, takes the temperature the certificate
// gives (calc/corrected_entry.h) and shows it in purple, and every calculation goes on with it.
// When the observer begins to edit the field again it shows the reading behind that temperature,
// so that what is edited is a reading, never corrected twice; left unchanged, it shows the
// corrected temperature again.
namespace calc {

// The colours in which the window draws a text. Design: the colour the layout gave the control,
// kept until the calculator first sets one. WindowText: the desktop's text colour. Purple: a
// thermometer's temperature corrected by its certificate, a colour of its own, which no other
// state of a control has.
enum class Ink { Design, WindowText, Black, Blue, Navy, Red, Teal, Purple };

enum class Page { Psychrometer, DewPoint };

struct FieldState {
    std::string text;
    bool modified = false;
    Ink ink = Ink::Design;
    // The field's entry was refused and it shows its previous value again: drawn red (ink) until
    // the user types into it or a calculation writes another value into it, so that nobody takes
    // the old value for the one typed.
    bool previousValueBack = false;
};

// The ice box: its state, and its look while it is enabled (a disabled box keeps the last look).
struct IceBoxState {
    bool enabled = false;
    bool checked = false;
    bool bold = false;
    Ink ink = Ink::Design;
};

// One reason as the observer is to be told it: where it happened and the numbers behind it, each
// written as its field writes it.
struct Notice {
    Reason reason;
    // The field concerned: the one refused, reset or raised, or the one being left when its page
    // was reset to saturation. None for the ice box.
    std::optional<Field> field;
    bool alarm = false; // the alarm sounded for it
    // What could not stand: the text or number refused (the text as typed when it is no number),
    // the wet-bulb reading reset, the dew point or humidity of a reset, the pressure raised; for
    // a refused key, the key.
    std::string given;
    // What the field shows instead: the previous number, the raised pressure; empty otherwise.
    std::string kept;
    // A reading of a thermometer whose certificate corrects it, refused, as the field writes its
    // numbers.
    struct Certificate {
        std::string correction; // CorrectedOutOfRange: the reading's correction ("+0.2")
        std::string corrected;  // CorrectedOutOfRange: the temperature it gives ("50.1")
        std::string first;      // NoCorrection: the lowest reading the certificate corrects
        std::string last;       // NoCorrection: the highest one
    };
    Certificate certificate = {};
};

// What an action did besides changing what is shown.
struct Effects {
    int alarms = 0;                     // the alarm sounds this many times
    bool ventilationWarningDue = false; // the warning that the choice is remembered
    Reasons reasons;                    // what was refused or replaced, and why
    std::vector<Notice> notices;        // the same reasons one by one, in the order they arose
};

// The choices that the settings file keeps, with which the window starts.
struct StartChoices {
    bool expertView = false;
    bool dewPointPageLast = false; // the user last chose the dew-point tab
    physics::Ventilation ventilation = physics::Ventilation::Aspirated;
    // The thermometers whose certificates correct their readings (calc/corrected_entry.h).
    ThermometerCertificates certificates = {};
};

class Calculator {
public:
    Calculator();

    // Sets up the window's first state from the stored choices: a stored station instrument is
    // taken over as if chosen (with its alarm, without the warning), the page the user is shown
    // first, and the view (the expert view computes the dew-point tab).
    Effects Start(const StartChoices& choices);

    // The user changed the text of a field (typing, pasting, deleting).
    void FieldEdited(Field field, std::string text);
    // The user begins to edit the field: the focus comes into it, or a key that edits is typed
    // into it. A field that shows a thermometer's corrected temperature shows its reading
    // instead (see above); nothing changes for any other.
    void EditingBegins(Field field);
    // A typed character, judged before it reaches the field; a refused one sounds the alarm, and
    // Enter leaves the field. A character over the typing limit is let through by the judge but
    // must not reach the field: its effects tell it (Reason::TypingLimit), without an alarm.
    struct KeyResult {
        KeyVerdict verdict;
        Effects effects;
    };
    KeyResult KeyTyped(Field field, char character, const EditState& state);
    // The user left a field, or pressed Enter in it: a changed field runs the calculation of the
    // page in view. focusGoesTo is the entry field that takes the focus (Tab into it, a click in
    // it); nothing for anywhere else: a button, the ice box, a ventilation button, another page,
    // and Enter, which keeps the focus in the field. A changed dry-bulb field left into another
    // field of the humidity tab waits for its partner (see above), and so does any unchanged
    // field of that tab left into another while it waits.
    Effects LeaveField(Field field, std::optional<Field> focusGoesTo = std::nullopt);
    // The user ticked or unticked the ice box.
    Effects IceBoxClicked(bool checked);
    // The user chose a ventilation (a click on the one already chosen changes nothing).
    Effects VentilationChosen(physics::Ventilation ventilation);
    // The user has read the ventilation warning: the humidity is computed anew.
    Effects VentilationWarningClosed();
    // The user turned to a page (the field being edited has been left before). A change of page
    // made by the program (ShowPage) is not the user's choice.
    Effects PageChosen(Page page);
    void ShowPage(Page page);
    // The view button: the field being edited (if any) is left first, then the view toggles.
    Effects ViewToggled(std::optional<Field> fieldBeingEdited);

    // What the window shows.
    const FieldState& FieldOf(Field field) const { return fields_[IndexOf(field)]; }
    double ValueOf(Field field) const { return values_[IndexOf(field)]; }
    const IceBoxState& IceBox() const { return iceBox_; }
    Ink HumidityCaptionInk() const { return humidityCaptionInk_; }
    const std::string& HumidityText() const { return humidityText_; }
    const std::string& DewPointText() const { return dewPointText_; }
    // Empty until the first pass in the expert view.
    const std::string& MeasureText(Measure measure) const {
        return measures_.texts[IndexOf(measure)];
    }
    // The number behind a measure's text; nothing where the text is a row of "X" (or before the
    // first pass in the expert view).
    std::optional<double> MeasureValue(Measure measure) const {
        return measures_.values[IndexOf(measure)];
    }
    bool ExpertView() const { return expertView_; }
    // The dry-bulb reading has been left changed and waits for its partner: the humidity tab's
    // results and the dew-point tab still belong to the readings before it.
    bool DryBulbWaiting() const { return dryBulbWaiting_; }
    // The reading and the correction behind the value of a thermometer's field that its
    // certificate corrected; nothing for any other field or value (one typed before, a reset).
    const std::optional<CorrectedReading>& CorrectionOf(Field field) const {
        return corrections_[IndexOf(field)];
    }
    // The certificate of the thermometer whose readings the field takes; nullptr for a field
    // without one.
    const CorrectionTable* CertificateOf(Field field) const;
    Page CurrentPage() const { return page_; }
    bool DewPointPageLastChosen() const { return dewPointPageLast_; }
    physics::Ventilation Ventilation() const { return ventilation_; }
    // The values of the page in view as the user copies them: the shown texts with one tab
    // between neighbours, no line end (UTF-8); the ice and the speed's unit in the language's
    // words.
    std::string CopyLine(Language language = Language::Russian) const;
    // The values of the page in view for a spreadsheet: as shown, one tab between neighbours, no
    // line end (UTF-8), but without the blanks that align them, with decimalMark for the point,
    // and a placeholder (a measure's row of "X", the humidity tab's kNoDewPointText) as an empty
    // cell. The humidity tab: the dry and wet readings, the pressure, the ice in the language's
    // word ("лёд") or an empty cell, the ventilation's speed in m/s, the humidity and the dew
    // point; the dew-point tab: the air temperature, the humidity, the dew point and the
    // depression, and in the expert view the air pressure and the thirteen measures. Like
    // CopyLine, it copies the texts on the screen: the window leaves the field being edited
    // (which computes it) before it copies.
    std::string SpreadsheetCopyLine(char decimalMark, Language language = Language::Russian) const;
    // The synoptic groups "1snTTT 2snTdTdTd" (calc/synop.h) of the page in view: the humidity
    // tab's dry-bulb reading and its dew point, or the dew-point tab's air temperature and dew
    // point, as their texts show them; a text that is no number (or kNoDewPointText) is coded
    // missing.
    std::string SynopCopyText() const;
    // Grows with every change of anything shown, so that a view can skip an unchanged state.
    unsigned long Revision() const { return revision_; }

private:
    // Reads a marked field into its value: bad text or a number out of range sounds the alarm
    // and brings the previous value back; the field is rewritten in its format and stays marked.
    void ReadField(Field field);
    // Writes value into the field in its format and stores back the number shown; sets the
    // field's colour when one is given.
    void ShowValue(Field field, double value, std::optional<Ink> ink);
    void SetFieldText(Field field, std::string text);
    // Gives a field the colour of a calculation; a field showing its previous value again stays
    // red meanwhile and takes that colour once the user types into it.
    void SetInk(Field field, Ink ink);
    // A refused entry: the field shows its previous value again, in red.
    void MarkPreviousValueBack(Field field);
    // The field no longer shows the previous value of a refused entry: its colour comes back.
    void EndPreviousValueBack(Field field);
    // A thermometer's field with its certificate, read as calc/corrected_entry.h reads it: the
    // corrected temperature in purple, or the alarm and the previous value back.
    void ReadCorrectedField(Field field, const CorrectionTable& certificate);
    // Leaving a field unchanged that showed its reading for editing: its corrected temperature
    // comes back.
    void ShowCorrectedAgain(Field field);
    // The colour of a thermometer's value once read: purple for a corrected temperature, plain
    // otherwise.
    Ink ReadingInk(Field field, Ink plain) const {
        return CorrectionOf(field) ? Ink::Purple : plain;
    }
    // How a refusal tells the text refused: as the field would write its number, unless that is
    // longer than any reading; a text that is no number as typed.
    std::string ToldEntry(Field field, const std::string& text) const;
    void Alarm() { ++alarms_; }
    void Note(Notice notice) {
        reasons_.Add(notice.reason);
        notices_.push_back(std::move(notice));
    }
    // The text of a field's value, as the field writes it.
    std::string TextOf(Field field, double value) const {
        return FieldText(field, value, expertView_);
    }
    // Leaving a field: a changed field runs the calculation of the page in view, unless the
    // dry-bulb reading waits for its partner (focusGoesTo as LeaveField takes it).
    void Leave(Field field, std::optional<Field> focusGoesTo);
    bool WaitsForPartner(Field field, std::optional<Field> focusGoesTo) const;
    // Runs the calculation that leaving the waiting dry-bulb field would have run, if it waits:
    // before every action that leaves the humidity tab's fields other than into one another.
    void FinishWaiting();
    Effects TakeEffects();
    void Changed() { ++revision_; }

    // The dew-point pass's steps: the first marked field drives (calc/dewpoint_conversion.h
    // converts); a field the conversion wrote turns blue.
    std::optional<Field> DrivingField() const;
    void ShowConverted(Field field, ShownValue& shown);
    void UpdateMeasures();
    // The humidity pass's hand-over to the dew-point tab.
    void HandOver(const std::string& humidityText);
    // Notes the psychrometer's reasons that sound no alarm.
    void NoteIceDecision(Reasons reasons);
    void ApplyIceChoice(IceChoice choice);
    void UpdateIceLook();
    void SetExpertView(bool expert);
    // The calculations without taking their effects, for the actions that run them.
    void RunHumidity();
    void RunDewPoint();
    void RunPageInView();

    std::array<FieldState, kFieldCount> fields_{};
    std::array<double, kFieldCount> values_{};
    IceBoxState iceBox_{};
    Ink humidityCaptionInk_ = Ink::Design;
    std::string humidityText_;
    std::string dewPointText_;
    MeasureResults measures_{};
    bool expertView_ = false;
    Page page_ = Page::Psychrometer;
    bool dewPointPageLast_ = false;
    physics::Ventilation ventilation_ = physics::Ventilation::Aspirated;
    ThermometerCertificates certificates_;
    // The reading and correction behind each field's corrected temperature (CorrectionOf), and
    // whether the field shows that reading while the observer edits it.
    std::array<std::optional<CorrectedReading>, kFieldCount> corrections_{};
    std::array<bool, kFieldCount> readingShown_{};
    // True only while the humidity tab's calculation runs the dew-point pass: a reset then
    // sounds no alarm, and the dew point is derived anew from the humidity handed over.
    bool fromHumidityTab_ = false;
    int alarms_ = 0;
    Reasons reasons_;
    std::vector<Notice> notices_;
    // The field being left while its page is computed.
    std::optional<Field> leaving_;
    // The changed dry-bulb reading waits for its partner; its mark stays set meanwhile.
    bool dryBulbWaiting_ = false;
    // The colour each field takes again once it no longer shows the previous value of a refused
    // entry (FieldState::previousValueBack).
    std::array<Ink, kFieldCount> inkUnderRefusal_{};
    bool warningDue_ = false;
    unsigned long revision_ = 0;
};

} // namespace calc
