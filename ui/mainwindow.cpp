#include "ui/mainwindow.h"

#include "ui/identity.h"
#include "ui/window_height.h"
#include "ui/window_style.h"
#include "version.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The ventilation group has no buttons of its own to focus, so its accelerator gives the focus
// to whichever of the page's two ventilation buttons is selected.
class GroupAcceleratorFilter : public QObject {
public:
    GroupAcceleratorFilter(QObject* parent, QRadioButton* first, QRadioButton* second)
        : QObject(parent), first_(first), second_(second) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            (first_->isChecked() ? first_ : second_)->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QRadioButton* first_;
    QRadioButton* second_;
};

} // namespace

MainWindow::MainWindow(const settings::Settings& stored, QWidget* parent)
    : QWidget(parent), startSettings_(stored),
      alarm_(AlarmModeFor(stored.speaker, stored.beepOff)) {
    setObjectName(QStringLiteral("ZorvaForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(identity::kProgramTitle) + QStringLiteral(", ") +
                   QStringLiteral(TUMANIKA_VERSION_SHORT));
    setWindowIcon(windowstyle::PictureIcon(QStringLiteral(":/tumanika/icon.xpm")));
    setAttribute(Qt::WA_DeleteOnClose, false);

    BuildWindow();
    fieldEdits_ = {dryBulbEdit,  wetBulbEdit,    pressureEdit,         airTemperatureEdit,
                   dewPointEdit, depressionEdit, relativeHumidityEdit, airPressureEdit};
    for (calc::Field field : calc::kAllFields) {
        fieldDesignColors_[calc::IndexOf(field)] =
            fieldEdit(field)->palette().color(QPalette::Active, QPalette::WindowText);
    }
    SetTabOrder();
    NameControlsForScreenReaders();
    ConnectHandlers();
    InstallCalculatorFilters();
    Start(stored);
    ApplyWindowClass();
}

settings::Settings MainWindow::currentSettings() const {
    settings::Settings current = startSettings_;
    current.expert = calculator_.ExpertView();
    current.humCalc = calculator_.DewPointPageLastChosen();
    current.ventilation = calculator_.Ventilation();
    return current;
}

MainWindow::~MainWindow() {
    // The fields lose their focus while the window is taken apart; that is no leaving to compute.
    RemoveCalculatorFilters();
}

std::optional<calc::Field> MainWindow::fieldOf(const QObject* control) const {
    for (calc::Field field : calc::kAllFields) {
        if (fieldEdit(field) == control) {
            return field;
        }
    }
    return std::nullopt;
}

void MainWindow::SetTabOrder() {
    // Hidden and disabled controls are skipped by the focus chain, so the ice box is a stop only
    // while it is enabled and only the fields of the page in view are reached. Of the two
    // ventilation buttons only the selected one takes the focus by Tab.
    const QWidget* order[] = {
        dryBulbEdit,     wetBulbEdit,        pressureEdit,         iceBox,       stationButton,
        aspiratedButton, airTemperatureEdit, relativeHumidityEdit, dewPointEdit, depressionEdit,
        airPressureEdit, calculateButton,    copyButton,           aboutButton,  exitButton};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    }
}

void MainWindow::ConnectHandlers() {
    // The calculate button does nothing itself: pressing it takes the focus from the field being
    // edited, and leaving the field runs its calculation.
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(aboutButton, &QPushButton::clicked, this, &MainWindow::aboutRequested);
    connect(copyButton, &QPushButton::clicked, this, &MainWindow::OnCopyButtonClicked);
    connect(viewButton, &QToolButton::clicked, this, &MainWindow::OnViewButtonClicked);
    // The user's clicks only: the calculation ticks and unticks the box without running this.
    connect(iceBox, &QCheckBox::clicked, this, &MainWindow::OnIceBoxClicked);
    for (calc::Field field : calc::kAllFields) {
        connect(fieldEdit(field), &QLineEdit::textEdited, this,
                [this, field](const QString& text) { OnFieldEdited(field, text); });
    }
    // Only the user's choice runs the handler: `clicked` is not emitted when code checks a button.
    // Of the two buttons only the selected one is reached with Tab; the arrow keys and a click
    // still reach the other.
    for (QRadioButton* button : {stationButton, aspiratedButton}) {
        connect(button, &QRadioButton::clicked, this,
                [this, button] { OnVentilationButtonClicked(button); });
        const auto updateTabStop = [button](bool checked) {
            button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        };
        connect(button, &QRadioButton::toggled, button, updateTabStop);
        updateTabStop(button->isChecked());
    }
    ventilationGroup->installEventFilter(
        new GroupAcceleratorFilter(this, stationButton, aspiratedButton));

    // exitButton is the window's cancel button: Esc presses it from anywhere in the window.
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancel->setContext(Qt::WindowShortcut);
    connect(cancel, &QShortcut::activated, exitButton, &QPushButton::click);
}

void MainWindow::Start(const settings::Settings& stored) {
    SetViewHeight(false);
    windowstyle::SetBackground(this, windowstyle::ColorFromSetting(stored.formColor));
    // The calculator takes over the stored choices; a stored station instrument sounds the alarm
    // as if chosen, but the window is not shown yet, so there is no warning to read.
    Apply(calculator_.Start({stored.expert, stored.humCalc, stored.ventilation}));
    GiveFocusTo(calculator_.CurrentPage() == calc::Page::DewPoint ? airTemperatureEdit
                                                                  : dryBulbEdit);
}

void MainWindow::SetViewHeight(bool expert) {
    const double pixelRatio = devicePixelRatioF();
    const double pixelsPerInch = windowheight::kLayoutPixelsPerInch * pixelRatio;
    const int outer = expert ? windowheight::ExpertViewOuterHeight(pixelsPerInch)
                             : windowheight::SimpleViewOuterHeight(pixelsPerInch);
    const int client = qRound(windowheight::ClientHeight(outer, pixelsPerInch) / pixelRatio);
    setFixedSize(kClientWidth, client);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    // The page control fills the client area.
    pages->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!centred_) {
        centred_ = true;
        if (const QScreen* desktop = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(desktop->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}
