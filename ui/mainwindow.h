#pragma once

#include "calc/calculator.h"
#include "calc/corrected_entry.h"
#include "calc/reason_sentences.h"
#include "settings/settings.h"
#include "ui/alarm.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <optional>

class AlarmBalloon;
namespace ui {
class AlarmFlash;
class WindowProbe;
} // namespace ui
class QAbstractButton;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

// The main window: two tabs ("Влажность", "Точка росы") and four picture buttons at the right of
// the tab row. It is a view over a calc::Calculator: it hands the user's actions to the
// calculator, sounds the alarms it reports and shows what it holds. What stays here is Qt's:
// events, focus, the message box, painting and the window class.
//
// The window is built in code, one function per group of controls, with every control's
// objectName kept from the first layout: tests find the controls by these names, as the desktop's
// accessibility tools do, and reach the rest through ui::WindowProbe. Files:
//   mainwindow.cpp            creation, window height, Esc and the buttons
//   mainwindow_layout_*.cpp   the controls of the window and of the two pages
//   mainwindow_view.cpp       showing the calculator's state in the widgets
//   mainwindow_copies.cpp     the copy button's click and its menu of three copies
//   mainwindow_events.cpp     keys, focus and the user's change of page
//   mainwindow_accessibility.cpp  the names and descriptions a screen reader speaks
//   mainwindow_alarms.cpp     the alarm seen: the flash, the balloon that says why, the tooltips
//                             of the controls shown in red or teal
//   mainwindow_x11.cpp        the window class (identity.h) and raising the window on X11
//                             (skipped on other platforms); mainwindow_win32.cpp on Windows
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // The window in the state the settings give: the view, the page last chosen and the
    // ventilation, on the background colour and with the alarm that the user has set; the
    // thermometers with a certificate correct their readings.
    explicit MainWindow(const settings::Settings& stored,
                        calc::ThermometerCertificates certificates = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The settings the window was started with, with the user's present choices of view, page
    // and ventilation: what the program writes back when it ends.
    settings::Settings currentSettings() const;

    // The client area of the layout at 96 pixels per inch: width, and the height of the page
    // control, which the simple view shows exactly.
    static constexpr int kClientWidth = 338;
    static constexpr int kLayoutClientHeight = 140;

    // Gives the window the height of the simple view (expert false) or of the expert view: the
    // layout's outer height scaled to the screen, less the frame that height includes. The page
    // control follows the window's height, so the expert view shows the rows below the page.
    void SetViewHeight(bool expert);

    // Raises the window and gives it the input, as a second start of the program asks; on X11 a
    // minimized window stays minimized. Under Wayland the compositor is asked to activate it
    // with the token in XDG_ACTIVATION_TOKEN (see SingleInstance) and decides itself.
    void BringToFront();

signals:
    // The About button was pressed: the program shows its About box.
    void aboutRequested();
    // The user's choice of view, page or ventilation changed; the program keeps it.
    void choicesChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The entry fields' keys and focus, and the user's changes of page (see
    // InstallCalculatorFilters).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What tests and benchmarks reach beyond the controls' names (ui/window_probe.h).
    friend class ui::WindowProbe;

    // The row of a measure in the expert view: its name and its value.
    QLabel* MeasureCaption(calc::Measure measure) const {
        return measureCaptions_[calc::IndexOf(measure)];
    }
    QLabel* MeasureValue(calc::Measure measure) const {
        return measureValues_[calc::IndexOf(measure)];
    }
    // The entry field of a calculator field, and the calculator field of an entry field.
    QLineEdit* FieldEdit(calc::Field field) const { return fieldEdits_[calc::IndexOf(field)]; }
    std::optional<calc::Field> FieldOf(const QObject* control) const;

    void BuildWindow();
    void BuildWindowButtons();
    void BuildHumidityPage();
    void BuildVentilationGroup();
    void BuildDewPointPage();
    void BuildExpertRows();
    void SetTabOrder();
    void ConnectHandlers();
    void ApplyWindowClass();
    // What a screen reader says: every control's name and description once, and the result
    // labels' names (caption and value) each time the values change.
    void NameControlsForScreenReaders();
    void NameResultsForScreenReaders();
    void Start(const settings::Settings& stored, calc::ThermometerCertificates certificates);

    // The user's actions, handed to the calculator.
    void OnFieldEdited(calc::Field field, const QString& text);
    // Leaves a field as the focus moving away or Enter does; focusGoesTo is the entry field that
    // takes the focus, if one does (calc::Calculator::LeaveField).
    void LeaveField(calc::Field field, std::optional<calc::Field> focusGoesTo = std::nullopt);
    void OnIceBoxClicked();
    void OnVentilationButtonClicked(QRadioButton* button);
    void OnViewButtonClicked();
    void OnCopyButtonClicked();

    // The copy button's menu (mainwindow_copies.cpp).
    enum class CopyKind { Text, Spreadsheet, SynopGroups };
    void BuildCopyMenu();
    // The Menu key and Shift+F10 on the copy button; whether the event was taken.
    bool CopyButtonEvent(QEvent* event);
    // Opens the menu at a point of the screen, the field being edited left first.
    void OpenCopyMenu(const QPoint& at);
    // Puts a copy of the page in view on the clipboard.
    void Copy(CopyKind kind);
    void OnPageChosen(int index);

    // Sounds the alarms of an action, shows the ventilation warning when it is due, and brings
    // every control up to the calculator's state.
    void Apply(const calc::Effects& effects);
    void SoundAlarms(int count);
    // The alarm seen (mainwindow_alarms.cpp): the controls concerned flash (the window for an
    // alarm that concerns none) and a balloon tells why; key is the refused key, if any.
    void ShowAlarms(const calc::Effects& effects, const QString& key = {});
    void FlashControl(QWidget* control);
    // The tooltips of the controls in red, teal or purple say why; the others show their hints.
    void ExplainColours();
    // Why a thermometer's field is purple: «отсчёт 20.0, поправка +0.1» and the certificate's
    // first comment line.
    QString CorrectionExplanation(calc::Field field) const;
    // The user changed the field's value: the balloon that speaks of it goes, and its reason
    // no longer holds.
    void ForgetAlarmOf(calc::Field field);
    void ForgetStandingSentence(calc::Field field);
    calc::sentences::Situation CurrentSituation(const QString& key) const;
    // The control a notice concerns, or the window when that control is not in view.
    QWidget* ControlOf(const calc::Notice& notice) const;
    // Shows the calculator's state (mainwindow_view.cpp).
    void ShowState();
    void ShowField(calc::Field field);
    void ShowIceBox();
    void ShowView();
    QColor InkColor(calc::Ink ink, const QColor& designColor) const;

    // Keys, focus and the user's change of page (mainwindow_events.cpp): the window watches its
    // fields, its page control and the page control's tab bar.
    void InstallCalculatorFilters();
    void RemoveCalculatorFilters();
    bool FieldEvent(calc::Field field, QEvent* event);
    bool PageEvent(QObject* watched, QEvent* event);
    // The page change that the user asks for (a click on a tab, Ctrl+Tab): the field being
    // edited is left on its own page, then the page changes and its first field takes the focus.
    void SelectPageByUser(int index);
    // The observer begins to edit the field (the focus comes in, a key that edits): a field that
    // shows a thermometer's corrected temperature shows its reading instead.
    void BeginEditing(calc::Field field);
    // The entry field that has the window's focus.
    std::optional<calc::Field> FocusedField() const;
    // Gives a field the focus as the program does: its text is selected (the air temperature's
    // is not), also while the window is still hidden.
    void GiveFocusTo(QLineEdit* field);
    // Selects the text of the field that has the focus, where that field selects on focus: the
    // window coming forward at a second start gives the focus back as the program.
    void SelectTextOfFocusedField();

    // The controls. Each has the objectName that the layout gives it (mainwindow_layout_*.cpp),
    // by which tests, the desktop's accessibility tools and UI Automation find it.
    QTabWidget* pages_ = nullptr;
    QWidget* psychrometerPage_ = nullptr;
    QLabel* humidityResult_ = nullptr;
    QLabel* humidityResultCaption_ = nullptr;
    QCheckBox* iceBox_ = nullptr;
    QLabel* pressureCaption_ = nullptr;
    QLineEdit* pressureEdit_ = nullptr;
    QGroupBox* ventilationGroup_ = nullptr;
    QRadioButton* aspiratedButton_ = nullptr;
    QRadioButton* stationButton_ = nullptr;
    QLineEdit* wetBulbEdit_ = nullptr;
    QLineEdit* dryBulbEdit_ = nullptr;
    QLabel* wetBulbCaption_ = nullptr;
    QLabel* dryBulbCaption_ = nullptr;
    QWidget* dewPointPage_ = nullptr;
    QLabel* airTemperatureCaption_ = nullptr;
    QLineEdit* airTemperatureEdit_ = nullptr;
    QLabel* dewPointCaption_ = nullptr;
    QLineEdit* dewPointEdit_ = nullptr;
    QLabel* relativeHumidityCaption_ = nullptr;
    QLineEdit* relativeHumidityEdit_ = nullptr;
    QLabel* depressionCaption_ = nullptr;
    QLineEdit* depressionEdit_ = nullptr;
    QLabel* airPressureCaption_ = nullptr;
    QLineEdit* airPressureEdit_ = nullptr;
    QToolButton* viewButton_ = nullptr;
    QFrame* dewPointFrame_ = nullptr;
    QFrame* psychrometerFrame_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QMenu* copyMenu_ = nullptr;
    QPushButton* aboutButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QLabel* dewPointResult_ = nullptr;
    QLabel* dewPointResultCaption_ = nullptr;
    // The rows of the expert view, in the order of calc::Measure.
    std::array<QLabel*, calc::kMeasureCount> measureCaptions_{};
    std::array<QLabel*, calc::kMeasureCount> measureValues_{};

    settings::Settings startSettings_;
    ui::Alarm alarm_;
    calc::Calculator calculator_;
    std::array<QLineEdit*, calc::kFieldCount> fieldEdits_{};
    // The colours the layout gave each field, for calc::Ink::Design.
    std::array<QColor, calc::kFieldCount> fieldDesignColors_{};
    // The visible alarm, made at the first alarm that shows it.
    ui::AlarmFlash* flash_ = nullptr;
    AlarmBalloon* balloon_ = nullptr;
    // Why each field is red, while it is.
    std::array<QString, calc::kFieldCount> standingSentences_{};
    bool iceClickTicked_ = false;
    unsigned long shownRevision_ = 0;
    bool viewShown_ = false;
    bool shownExpert_ = false;
    bool centred_ = false;
};
