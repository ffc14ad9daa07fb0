#include "physics/wetbulb.h"
#include "ui/alarm.h"
#include "ui/mnform.h"
#include "ui/zorvaform.h"

#include <QMessageBox>
#include <QRadioButton>

void TZorvaForm::OnVentilationButtonClicked(QRadioButton* button) {
    // A click on the button that is already selected changes nothing and runs nothing.
    if (!button->isChecked() || button == FHandledVnt) {
        return;
    }
    FHandledVnt = button;
    rbnVntClick(button);
}

void TZorvaForm::rbnVntClick(QRadioButton* /*sender*/) {
    Alarm();
    physics::Ventilation = rbnSmallVnt->isChecked() ? 0 : 1;
    // At start-up the window is still hidden: the stored choice is only taken over.
    if (!isVisible()) {
        return;
    }
    QMessageBox warning(QMessageBox::NoIcon, mnform::ApplicationTitle(),
                        QString::fromUtf8("БУДЬТЕ ВНИМАТЕЛЬНЫ!!!\n"
                                          "Ваш выбор сохраняется и\n"
                                          "после выхода из программы"),
                        QMessageBox::Ok, this);
    warning.exec();
    CalcHumidity();
}
