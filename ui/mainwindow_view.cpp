#include "ui/app_title.h"
#include "ui/mainwindow.h"
#include "ui/window_style.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace {

const QColor kBlack{0, 0, 0};
const QColor kRed{255, 0, 0};
const QColor kTeal{0, 128, 128};
// A corrected temperature: far from red in every kind of colour vision (it reads as a blue where
// red reads as a yellow), and from the black of a reading typed.
const QColor kPurple{128, 0, 128};

QColor TextColorOf(const QWidget* control) {
    return control->palette().color(QPalette::Active, QPalette::WindowText);
}

// Changes a control's text colour only when it differs: a new palette repaints the control.
void SetInk(QWidget* control, const QColor& color) {
    if (color.isValid() && TextColorOf(control) != color) {
        ui::windowstyle::SetTextColor(control, color);
    }
}

void SetCaptionIfChanged(QLabel* label, const std::string& text) {
    const QString caption = QString::fromStdString(text);
    if (label->text() != caption) {
        ui::windowstyle::SetCaption(label, caption);
    }
}

} // namespace

QColor MainWindow::InkColor(calc::Ink ink, const QColor& designColor) const {
    switch (ink) {
    case calc::Ink::Design:
        return designColor;
    case calc::Ink::WindowText:
        return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    case calc::Ink::Black:
        return kBlack;
    case calc::Ink::Blue:
        return ui::windowstyle::kBlue;
    case calc::Ink::Navy:
        return ui::windowstyle::kNavy;
    case calc::Ink::Red:
        return kRed;
    case calc::Ink::Teal:
        return kTeal;
    case calc::Ink::Purple:
        return kPurple;
    }
    return designColor;
}

void MainWindow::SoundAlarms(int count) {
    for (int i = 0; i < count; ++i) {
        alarm_.Sound();
    }
}

void MainWindow::Apply(const calc::Effects& effects) {
    SoundAlarms(effects.alarms);
    ShowState();
    ShowAlarms(effects);
    emit choicesChanged();
    // At start-up the window is still hidden: a stored choice is only taken over.
    if (effects.ventilationWarningDue && isVisible()) {
        QMessageBox warning(QMessageBox::NoIcon, ui::apptitle::ApplicationTitle(),
                            QString::fromUtf8("БУДЬТЕ ВНИМАТЕЛЬНЫ!!!\n"
                                              "Ваш выбор сохраняется и\n"
                                              "после выхода из программы"),
                            QMessageBox::Ok, this);
        warning.exec();
        Apply(calculator_.VentilationWarningClosed());
    }
}

void MainWindow::ShowState() {
    if (calculator_.Revision() == shownRevision_) {
        return;
    }
    shownRevision_ = calculator_.Revision();
    ShowView();
    for (calc::Field field : calc::kAllFields) {
        ShowField(field);
    }
    ShowIceBox();
    SetCaptionIfChanged(humidityResult_, calculator_.HumidityText());
    SetCaptionIfChanged(dewPointResult_, calculator_.DewPointText());
    SetInk(humidityResultCaption_, InkColor(calculator_.HumidityCaptionInk(), QColor()));
    for (const calc::MeasureInfo& measure : calc::kMeasures) {
        const std::string& text = calculator_.MeasureText(measure.measure);
        if (!text.empty()) {
            SetCaptionIfChanged(MeasureValue(measure.measure), text);
        }
    }
    NameResultsForScreenReaders();
    const bool station = calculator_.Ventilation() == physics::Ventilation::Station;
    (station ? stationButton_ : aspiratedButton_)->setChecked(true);
    const QWidget* page =
        calculator_.CurrentPage() == calc::Page::DewPoint ? dewPointPage_ : psychrometerPage_;
    if (pages_->currentWidget() != page) {
        pages_->setCurrentWidget(const_cast<QWidget*>(page));
    }
}

void MainWindow::ShowField(calc::Field field) {
    const calc::FieldState& state = calculator_.FieldOf(field);
    QLineEdit* edit = FieldEdit(field);
    const QString text = QString::fromStdString(state.text);
    if (edit->text() != text) {
        // The typing limit must not cut a number that the calculator writes ("-110.0" in a field
        // that takes five characters): the field takes the longer text while it shows it.
        const int limit = std::max(calc::RuleOf(field).typingLimit, static_cast<int>(text.size()));
        if (edit->maxLength() != limit) {
            edit->setMaxLength(limit);
        }
        edit->setText(text);
    }
    if (edit->isModified() != state.modified) {
        edit->setModified(state.modified);
    }
    SetInk(edit, InkColor(state.ink, fieldDesignColors_[calc::IndexOf(field)]));
}

void MainWindow::ShowIceBox() {
    const calc::IceBoxState& state = calculator_.IceBox();
    if (iceBox_->isChecked() != state.checked) {
        iceBox_->setChecked(state.checked);
    }
    if (iceBox_->isEnabled() != state.enabled) {
        iceBox_->setEnabled(state.enabled);
    }
    if (state.ink != calc::Ink::Design && iceBox_->font().bold() != state.bold) {
        QFont font = iceBox_->font();
        font.setBold(state.bold);
        iceBox_->setFont(font);
    }
    SetInk(iceBox_, InkColor(state.ink, QColor()));
}

void MainWindow::ShowView() {
    const bool expert = calculator_.ExpertView();
    if (viewShown_ && shownExpert_ == expert) {
        return;
    }
    viewShown_ = true;
    shownExpert_ = expert;
    SetViewHeight(expert);
    airPressureCaption_->setVisible(expert);
    airPressureEdit_->setVisible(expert);
    viewButton_->setChecked(expert);
}

void MainWindow::OnFieldEdited(calc::Field field, const QString& text) {
    calculator_.FieldEdited(field, text.toStdString());
    // The field shows the text already; a previous value brought back gives its red up.
    ShowField(field);
    shownRevision_ = calculator_.Revision();
    ForgetAlarmOf(field);
}

void MainWindow::LeaveField(calc::Field field, std::optional<calc::Field> focusGoesTo) {
    Apply(calculator_.LeaveField(field, focusGoesTo));
}

void MainWindow::OnIceBoxClicked() {
    iceClickTicked_ = iceBox_->isChecked();
    Apply(calculator_.IceBoxClicked(iceBox_->isChecked()));
}

void MainWindow::OnVentilationButtonClicked(QRadioButton* button) {
    if (!button->isChecked()) {
        return;
    }
    Apply(calculator_.VentilationChosen(button == stationButton_
                                            ? physics::Ventilation::Station
                                            : physics::Ventilation::Aspirated));
}

void MainWindow::OnViewButtonClicked() {
    Apply(calculator_.ViewToggled(FocusedField()));
    GiveFocusTo(airTemperatureEdit_);
}
