#pragma once

#include "calc/fields.h"
#include "calc/measures.h"
#include "settings/settings.h"
#include "tests/support/widgettest.h"
#include "ui/mainwindow.h"
#include "ui/window_probe.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace testsupport {

// The main window's controls as a test finds them: by the object names that the desktop's
// accessibility tools and UI Automation know them by, each looked up once. What no name tells
// (which field or row belongs to which quantity, typing without keys) comes through
// ui::WindowProbe. Found in a window that lacks one of the names, the test stops at once.
struct WindowControls {
    explicit WindowControls(MainWindow& window);

    QTabWidget* pages;
    QWidget* psychrometerPage;
    QWidget* dewPointPage;
    QFrame* psychrometerFrame;
    QFrame* dewPointFrame;
    // The humidity tab.
    QLabel* dryBulbCaption;
    QLineEdit* dryBulbEdit;
    QLabel* wetBulbCaption;
    QLineEdit* wetBulbEdit;
    QLabel* pressureCaption;
    QLineEdit* pressureEdit;
    QGroupBox* ventilationGroup;
    QRadioButton* stationButton;
    QRadioButton* aspiratedButton;
    QCheckBox* iceBox;
    QLabel* humidityResultCaption;
    QLabel* humidityResult;
    QLabel* dewPointResultCaption;
    QLabel* dewPointResult;
    // The dew-point tab.
    QLabel* airTemperatureCaption;
    QLineEdit* airTemperatureEdit;
    QLabel* dewPointCaption;
    QLineEdit* dewPointEdit;
    QLabel* relativeHumidityCaption;
    QLineEdit* relativeHumidityEdit;
    QLabel* depressionCaption;
    QLineEdit* depressionEdit;
    QLabel* airPressureCaption;
    QLineEdit* airPressureEdit;
    QToolButton* viewButton;
    // The picture buttons beside the tabs.
    QPushButton* calculateButton;
    QPushButton* copyButton;
    QPushButton* aboutButton;
    QPushButton* exitButton;
    // The values of the expert view, in the order of calc::Measure.
    std::array<QLabel*, calc::kMeasureCount> measureValues;

    QLineEdit* fieldEdit(calc::Field field) const { return probe.FieldEdit(field); }
    std::optional<calc::Field> fieldOf(const QObject* control) const {
        return probe.FieldOf(control);
    }
    QLabel* measureCaption(calc::Measure measure) const { return probe.MeasureCaption(measure); }
    QLabel* measureValue(calc::Measure measure) const { return probe.MeasureValue(measure); }
    void typeText(calc::Field field, const QString& text) const { probe.TypeText(field, text); }
    void leaveField(calc::Field field) const { probe.LeaveField(field); }

    ui::WindowProbe probe;
};

// The program's main window as the tests drive it: the window itself, with its controls.
class TestWindow : public MainWindow, public WindowControls {
public:
    explicit TestWindow(const settings::Settings& stored,
                        calc::ThermometerCertificates certificates = {})
        : MainWindow(stored, std::move(certificates)),
          WindowControls(static_cast<MainWindow&>(*this)) {}
};

// Starts the program's main window as the program does: the settings from their defaults and
// then from the given file (which may be missing), the thermometers' correction files it names,
// the window created, shown and active.
std::unique_ptr<TestWindow> OpenMainWindow(const TempSettings& file);

} // namespace testsupport
