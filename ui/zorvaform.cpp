#include "ui/zorvaform.h"

#include "app/aboutbox.h"
#include "physics/wetbulb.h"
#include "ui/settings.h"
#include "ui/zorvaform_height.h"
#include "ui/zorvaform_style.h"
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

TZorvaForm* ZorvaForm = nullptr;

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

TZorvaForm::TZorvaForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ZorvaForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8("Туманика, ") + QStringLiteral(TUMANIKA_VERSION_SHORT));
    setWindowIcon(QIcon(QStringLiteral(":/tumanika/icon.xpm")));
    setAttribute(Qt::WA_DeleteOnClose, false);

    BuildWindow();
    FFields = {nullptr,      DryEdit,          WetEdit,    PEdit,   TAirEdit,
               DewPointEdit, DewPointDeprEdit, RelHumEdit, PAirEdit};
    for (int tag = kFirstFieldTag; tag <= kLastFieldTag; ++tag) {
        FTypingLimit[static_cast<std::size_t>(tag)] = FieldOfTag(tag)->maxLength();
    }
    FHandledVnt = rbnBigVnt;
    SetTabOrder();
    ConnectHandlers();
    InstallCalculatorFilters();
    FormCreate();
    ApplyWindowClass();
}

TZorvaForm::~TZorvaForm() {
    // The fields lose their focus while the window is taken apart; that is no leaving to compute.
    RemoveCalculatorFilters();
    if (ZorvaForm == this) {
        ZorvaForm = nullptr;
    }
}

QLineEdit* TZorvaForm::FieldOfTag(int tag) const {
    if (tag < kFirstFieldTag || tag > kLastFieldTag) {
        return nullptr;
    }
    return FFields[static_cast<std::size_t>(tag)];
}

int TZorvaForm::TagOf(const QObject* control) {
    return control ? control->property(zorvastyle::kTagProperty).toInt() : 0;
}

void TZorvaForm::SetTabOrder() {
    // Hidden and disabled controls are skipped by the focus chain, so the ice box is a stop only
    // while it is enabled and only the fields of the page in view are reached. Of the two
    // ventilation buttons only the selected one takes the focus by Tab.
    const QWidget* order[] = {DryEdit,   WetEdit,  PEdit,      IceCheck,     rbnSmallVnt,
                              rbnBigVnt, TAirEdit, RelHumEdit, DewPointEdit, DewPointDeprEdit,
                              PAirEdit,  bnCalc,   bnCopy,     bnAbout,      bnExit};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    }
}

void TZorvaForm::ConnectHandlers() {
    connect(bnCalc, &QPushButton::clicked, this, &TZorvaForm::bnCalcClick);
    connect(bnExit, &QPushButton::clicked, this, &TZorvaForm::bnExitClick);
    connect(bnAbout, &QPushButton::clicked, this, &TZorvaForm::bnAboutClick);
    connect(bnCopy, &QPushButton::clicked, this, &TZorvaForm::bnCopyClick);
    connect(sbnSimple, &QToolButton::clicked, this, &TZorvaForm::sbnModeClick);
    // The user's clicks only: the calculation ticks and unticks the box without running this.
    connect(IceCheck, &QCheckBox::clicked, this, &TZorvaForm::IceCheckClick);
    // Only the user's choice runs the handler: `clicked` is not emitted when code checks a button.
    // Of the two buttons only the selected one is reached with Tab; the arrow keys and a click
    // still reach the other.
    for (QRadioButton* button : {rbnSmallVnt, rbnBigVnt}) {
        connect(button, &QRadioButton::clicked, this,
                [this, button] { OnVentilationButtonClicked(button); });
        const auto updateTabStop = [button](bool checked) {
            button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        };
        connect(button, &QRadioButton::toggled, button, updateTabStop);
        updateTabStop(button->isChecked());
    }
    rgVnt->installEventFilter(new GroupAcceleratorFilter(this, rbnSmallVnt, rbnBigVnt));

    // bnExit is the window's cancel button: Esc presses it from anywhere in the window.
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancel->setContext(Qt::WindowShortcut);
    connect(cancel, &QShortcut::activated, bnExit, &QPushButton::click);
}

void TZorvaForm::FormCreate() {
    // 1. The value slots hold the numbers of the fields' layout texts.
    FPress = 1000;
    FDry = 20;
    FWet = 20;
    FFromHumTab = false;
    FTAir = 20;
    FDewPoint = 20;
    FDewPointDepr = 0;
    FRelHum = 100;
    FPAir = 1000;

    // 2. The simple view's height.
    SetViewHeight(false);

    // 3. The colour the settings file asks for.
    zorvastyle::SetBackground(this, zorvastyle::ColorFromSetting(settings::FormColor));

    // 4. A stored station instrument is selected as if the user had chosen it; the window is
    // not visible yet, so the handler only sounds the alarm and stores the choice.
    if (physics::Ventilation == 0) {
        rbnSmallVnt->setChecked(true);
        FHandledVnt = rbnSmallVnt;
        rbnVntClick(rbnSmallVnt);
    }

    // 5. The air temperature counts as freshly entered until the humidity tab rewrites it.
    TAirEdit->setModified(true);

    // 6. The dew-point tab opens when it was the last one or the expert view is on; the page is
    // put in view before its field takes the focus. The page change is made by code, so the
    // handler that records the user's choice of page does not run.
    if (settings::Expert || settings::HumCalc) {
        PageControl->setCurrentWidget(tsHum);
        TAirEdit->setFocus(Qt::OtherFocusReason);
    } else {
        DryEdit->setFocus(Qt::OtherFocusReason);
    }

    // 7. The view that settings::Expert says; the expert view computes the dew-point tab.
    SetViewMode();
}

void TZorvaForm::SetViewHeight(bool expert) {
    const double pixelRatio = devicePixelRatioF();
    const double pixelsPerInch = zorvaheight::kLayoutPixelsPerInch * pixelRatio;
    const int outer = expert ? zorvaheight::ExpertViewOuterHeight(pixelsPerInch)
                             : zorvaheight::SimpleViewOuterHeight(pixelsPerInch);
    const int client = qRound(zorvaheight::ClientHeight(outer, pixelsPerInch) / pixelRatio);
    setFixedSize(kClientWidth, client);
}

void TZorvaForm::resizeEvent(QResizeEvent* event) {
    // The page control fills the client area.
    PageControl->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void TZorvaForm::showEvent(QShowEvent* event) {
    if (!FCentred) {
        FCentred = true;
        if (const QScreen* desktop = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(desktop->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

void TZorvaForm::bnCalcClick() {
    // Nothing to do: pressing the button takes the focus from the field being edited, and
    // leaving the field runs its calculation.
}

void TZorvaForm::bnExitClick() {
    close();
}

void TZorvaForm::bnAboutClick() {
    AboutBox = new TAboutBox;
    AboutBox->exec();
    delete AboutBox;
    AboutBox = nullptr;
}
