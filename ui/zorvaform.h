#pragma once

#include "ui/editfields.h"

#include <QWidget>
#include <array>

class QAbstractButton;
class QCheckBox;
class QColor;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

// The main window: two tabs ("Влажность", "Точка росы") and four picture buttons at the right of
// the tab row. The window is built in code, one function per group of controls, with every
// control's objectName equal to its member name, so tests and later code find them by name.
//
// Tags: a control that has a tag carries it as the dynamic property "Tag" (int), read with
// TagOf(). The eight entry fields have the tags 1 to 8 (FieldOfTag gives the field of a tag);
// the value labels of the expert view have the tag 1, which nothing reads.
//
// The handlers are spread over files by concern:
//   zorvaform.cpp            creation (FormCreate), window height, Esc, bnExit, bnCalc, bnAbout
//   zorvaform_layout_*.cpp   the controls of the window and of the two pages
//   zorvaform_ventilation.cpp  rbnVntClick
//   zorvaform_x11.cpp        the window class "KVLZorva" on X11
//   zorvaform_entry.cpp      the entry fields: reading, showing, the key filter, leaving a field
//   zorvaform_humidity.cpp   the humidity tab's calculation and the ice box
//   zorvaform_dewpoint.cpp   the dew-point tab's calculation and the measures of the expert view
//   zorvaform_view.cpp       the expert view and the user's choice of page
//   zorvaform_copy.cpp       copying the page in view as text
class TZorvaForm : public QWidget {
    Q_OBJECT

public:
    explicit TZorvaForm(QWidget* parent = nullptr);
    ~TZorvaForm() override;

    // The controls, in the order of the window's description.
    QTabWidget* PageControl = nullptr;
    QWidget* tsAsp = nullptr;
    QLabel* lbHUM = nullptr;
    QLabel* lbU = nullptr;
    QCheckBox* IceCheck = nullptr;
    QLabel* lbP = nullptr;
    QLineEdit* PEdit = nullptr;
    QGroupBox* rgVnt = nullptr;
    QRadioButton* rbnBigVnt = nullptr;
    QRadioButton* rbnSmallVnt = nullptr;
    QLineEdit* WetEdit = nullptr;
    QLineEdit* DryEdit = nullptr;
    QLabel* lbWet = nullptr;
    QLabel* lbDry = nullptr;
    QWidget* tsHum = nullptr;
    QLabel* lbTAir = nullptr;
    QLineEdit* TAirEdit = nullptr;
    QLabel* lbDewPoint = nullptr;
    QLineEdit* DewPointEdit = nullptr;
    QLabel* lbRelHum = nullptr;
    QLineEdit* RelHumEdit = nullptr;
    QLabel* lbDewPointDepr = nullptr;
    QLineEdit* DewPointDeprEdit = nullptr;
    QLabel* lbPAir = nullptr;
    QLineEdit* PAirEdit = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lbSH = nullptr;
    QLabel* lbAH = nullptr;
    QLabel* lbMR = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* label11 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lbMRM = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lbFrostPoint = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* lbIceSaturation = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* lbRelHumIce = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* lbE = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* lbEw = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* lbEi = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lbDEw = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lbMolR = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* lbDEi = nullptr;
    QToolButton* sbnSimple = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QPushButton* bnCopy = nullptr;
    QPushButton* bnAbout = nullptr;
    QPushButton* bnExit = nullptr;
    QPushButton* bnCalc = nullptr;
    QLabel* lbDewPoint2 = nullptr;
    QLabel* lbDewPoint1 = nullptr;

    // The client area of the layout at 96 pixels per inch: width, and the height of the page
    // control, which the simple view shows exactly.
    static constexpr int kClientWidth = 338;
    static constexpr int kLayoutClientHeight = 140;

    // The entry fields' tags run from 1 to 8.
    static constexpr int kFirstFieldTag = 1;
    static constexpr int kLastFieldTag = 8;

    // The entry field with the given tag, or nullptr for a tag outside 1 to 8.
    QLineEdit* FieldOfTag(int tag) const;
    // The tag of a control (its "Tag" property), 0 for a control without one.
    static int TagOf(const QObject* control);

    // Gives the window the height of the simple view (expert false) or of the expert view: the
    // layout's outer height scaled to the screen, less the frame that height includes. The page
    // control follows the window's height, so the expert view shows the rows below the page.
    void SetViewHeight(bool expert);

    // Raises the window and gives it the input, as a second start of the program asks; a
    // minimized window stays minimized.
    void BringToFront();

    void bnCalcClick();
    void bnExitClick();
    void FormCreate();
    void bnAboutClick();
    void rbnVntClick(QRadioButton* sender);

    // ---- The calculator ----

    // Entry fields (zorvaform_entry.cpp).
    // Reads a changed field into its slot; bad text or a number out of the field's range sounds
    // the alarm and puts the slot's previous number back. An unchanged field is not read.
    void ReadEdit(QLineEdit* edit, double& value);
    // Writes value into the field in the field's format and stores back the number shown; sets
    // the font colour when setColor is true.
    void ShowValue(QLineEdit* edit, double& value, bool setColor, const QColor& color);
    // The key filter: key is the typed character; it is set to 0 when the key is discarded (the
    // alarm has sounded then).
    void EditKeyPress(QLineEdit* sender, char& key);
    // Leaving a field (or Enter in it): a changed field runs the calculation of the page in view.
    void EditExit(QLineEdit* sender);

    // The humidity tab (zorvaform_humidity.cpp).
    void CalcHumidity();
    void UpdateIceLook();
    void IceCheckClick();

    // The dew-point tab (zorvaform_dewpoint.cpp).
    void CalcDewPoint();

    // The expert view and the choice of page (zorvaform_view.cpp).
    void ApplyViewMode();
    void SetViewMode();
    void sbnModeClick();
    void PageControlChange();

    // Copying the page in view as text (zorvaform_copy.cpp).
    void bnCopyClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The entry fields' keys and focus, and the user's changes of page (see
    // InstallCalculatorFilters).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildWindowButtons();
    void BuildHumidityPage();
    void BuildVentilationGroup();
    void BuildDewPointPage();
    void BuildExpertRows();
    void SetTabOrder();
    void ConnectHandlers();
    void ApplyWindowClass();
    void OnVentilationButtonClicked(QRadioButton* button);

    // The calculator's private steps.
    void InstallCalculatorFilters();
    void RemoveCalculatorFilters();
    bool FieldEvent(QLineEdit* field, QEvent* event);
    bool PageEvent(QObject* watched, QEvent* event);
    // The page change that the user asks for (a click on a tab, Ctrl+Tab): the field being
    // edited is left on its own page, then the page changes and its first field takes the focus.
    void SelectPageByUser(int index);
    // The value slot of the field with the given tag (1 to 8).
    double& SlotOfTag(int tag);
    // The entry field that has the window's focus, or nullptr.
    QLineEdit* FocusedField() const;
    void UpdateIceAvailability();
    // The steps of CalcDewPoint after the fields are read.
    void ConvertDewPointFields(QLineEdit* driver);
    void AcceptOrResetDewPointFields();
    void ShowWaterMeasures();
    void ShowIceMeasures();
    void ShowConcentrationMeasures();

    bool FFromHumTab = false;
    double FDry = 0;
    double FWet = 0;
    double FPress = 0;
    double FTAir = 0;
    double FDewPoint = 0;
    double FDewPointDepr = 0;
    double FRelHum = 0;
    double FPAir = 0;

    // The display format of each field; the relative humidity's entry follows the view.
    editfields::TEditFormat EditFormat = editfields::kInitialEditFormat;
    // How many characters each field takes from the keyboard, as the layout sets it; a longer
    // text written by the program widens the field's limit only while it is shown.
    std::array<int, kLastFieldTag + 1> FTypingLimit{};

    // The entry fields by tag; index 0 is unused so that the tag is the index.
    std::array<QLineEdit*, kLastFieldTag + 1> FFields{};
    // The ventilation button whose selection rbnVntClick has last handled: a click on the
    // button that is already selected runs nothing.
    QAbstractButton* FHandledVnt = nullptr;
    bool FCentred = false;
};

// The one main window of the process, set by the program's start-up once the window exists.
extern TZorvaForm* ZorvaForm;
