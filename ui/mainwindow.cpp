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
#include <utility>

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

MainWindow::MainWindow(const settings::Settings& stored, calc::ThermometerCertificates certificates,
                       QWidget* parent)
    : QWidget(parent), startSettings_(stored),
      alarm_(ui::AlarmModeFor(stored.twoToneAlarm, stored.alarmSilenced)) {
    setObjectName(QStringLiteral("ZorvaForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(ui::identity::kProgramTitle) + QStringLiteral(", ") +
                   QStringLiteral(TUMANIKA_VERSION_SHORT));
    setWindowIcon(ui::windowstyle::PictureIcon(QStringLiteral(":/tumanika/icon.xpm")));
    setAttribute(Qt::WA_DeleteOnClose, false);

    BuildWindow();
    fieldEdits_ = {dryBulbEdit_,  wetBulbEdit_,    pressureEdit_,         airTemperatureEdit_,
                   dewPointEdit_, depressionEdit_, relativeHumidityEdit_, airPressureEdit_};
    for (calc::Field field : calc::kAllFields) {
        fieldDesignColors_[calc::IndexOf(field)] =
            FieldEdit(field)->palette().color(QPalette::Active, QPalette::WindowText);
    }
    SetTabOrder();
    NameControlsForScreenReaders();
    ConnectHandlers();
    InstallCalculatorFilters();
    Start(stored, std::move(certificates));
    ApplyWindowClass();
}

settings::Settings MainWindow::currentSettings() const {
    settings::Settings current = startSettings_;
    current.expertView = calculator_.ExpertView();
    current.dewPointPageLast = calculator_.DewPointPageLastChosen();
    current.ventilation = calculator_.Ventilation();
    return current;
}

MainWindow::~MainWindow() {
    // The fields lose their focus while the window is taken apart; that is no leaving to compute.
    RemoveCalculatorFilters();
}

std::optional<calc::Field> MainWindow::FieldOf(const QObject* control) const {
    for (calc::Field field : calc::kAllFields) {
        if (FieldEdit(field) == control) {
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
        dryBulbEdit_,   wetBulbEdit_,     pressureEdit_,       iceBox_,
        stationButton_, aspiratedButton_, airTemperatureEdit_, relativeHumidityEdit_,
        dewPointEdit_,  depressionEdit_,  airPressureEdit_,    calculateButton_,
        copyButton_,    aboutButton_,     exitButton_};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    }
}

void MainWindow::ConnectHandlers() {
    // The calculate button does nothing itself: pressing it takes the focus from the field being
    // edited, and leaving the field runs its calculation.
    connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(aboutButton_, &QPushButton::clicked, this, &MainWindow::aboutRequested);
    connect(copyButton_, &QPushButton::clicked, this, &MainWindow::OnCopyButtonClicked);
    connect(viewButton_, &QToolButton::clicked, this, &MainWindow::OnViewButtonClicked);
    // The user's clicks only: the calculation ticks and unticks the box without running this.
    connect(iceBox_, &QCheckBox::clicked, this, &MainWindow::OnIceBoxClicked);
    for (calc::Field field : calc::kAllFields) {
        connect(FieldEdit(field), &QLineEdit::textEdited, this,
                [this, field](const QString& text) { OnFieldEdited(field, text); });
    }
    // Only the user's choice runs the handler: `clicked` is not emitted when code checks a button.
    // Of the two buttons only the selected one is reached with Tab; the arrow keys and a click
    // still reach the other.
    for (QRadioButton* button : {stationButton_, aspiratedButton_}) {
        connect(button, &QRadioButton::clicked, this,
                [this, button] { OnVentilationButtonClicked(button); });
        const auto updateTabStop = [button](bool checked) {
            button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        };
        connect(button, &QRadioButton::toggled, button, updateTabStop);
        updateTabStop(button->isChecked());
    }
    ventilationGroup_->installEventFilter(
        new GroupAcceleratorFilter(this, stationButton_, aspiratedButton_));

    // exitButton is the window's cancel button: Esc presses it from anywhere in the window.
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancel->setContext(Qt::WindowShortcut);
    connect(cancel, &QShortcut::activated, exitButton_, &QPushButton::click);
}

void MainWindow::Start(const settings::Settings& stored,
                       calc::ThermometerCertificates certificates) {
    SetViewHeight(false);
    ui::windowstyle::SetBackground(this, ui::windowstyle::ColorFromSetting(stored.windowColor));
    // The calculator takes over the stored choices; a stored station instrument sounds the alarm
    // as if chosen, but the window is not shown yet, so there is no warning to read.
    Apply(calculator_.Start(
        {stored.expertView, stored.dewPointPageLast, stored.ventilation, std::move(certificates)}));
    GiveFocusTo(calculator_.CurrentPage() == calc::Page::DewPoint ? airTemperatureEdit_
                                                                  : dryBulbEdit_);
}

void MainWindow::SetViewHeight(bool expert) {
    const double pixelRatio = devicePixelRatioF();
    const double pixelsPerInch = ui::windowheight::kLayoutPixelsPerInch * pixelRatio;
    const int outer = expert ? ui::windowheight::ExpertViewOuterHeight(pixelsPerInch)
                             : ui::windowheight::SimpleViewOuterHeight(pixelsPerInch);
    const int client = qRound(ui::windowheight::ClientHeight(outer, pixelsPerInch) / pixelRatio);
    setFixedSize(kClientWidth, client);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    // The page control fills the client area.
    pages_->setGeometry(rect());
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
