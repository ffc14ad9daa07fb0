/*
 * Joins the texts shown on the page in view into one line and puts it on the clipboard, without
 * reading the fields into their slots or recalculating.
 */
#include "ui/settings.h"
#include "ui/zorvaform.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>

void TZorvaForm::bnCopyClick() {
    // The values as they are shown, one tab between neighbours, no tab and no line end after the
    // last.
    QStringList values;
    if (PageControl->currentWidget() == tsHum) {
        values << TAirEdit->text() << RelHumEdit->text() << DewPointEdit->text()
               << DewPointDeprEdit->text();
        if (settings::Expert) {
            values << PAirEdit->text();
            // The order fixes the columns; a measure not computed still fills its own with its
            // placeholder, such as XXXX.
            for (const QLabel* measure : {lbE, lbEw, lbDEw, lbAH, lbSH, lbMolR, lbMR, lbMRM, lbEi,
                                          lbDEi, lbIceSaturation, lbFrostPoint, lbRelHumIce}) {
                values << measure->text();
            }
        }
    } else {
        // Without ice the fourth value is empty but keeps its tab, so the ventilation speed stays
        // fifth of six.
        values << DryEdit->text() << WetEdit->text() << PEdit->text()
               << (IceCheck->isChecked() ? QString::fromUtf8("Лед") : QString())
               << QString::fromUtf8(rbnSmallVnt->isChecked() ? "0.8 м/с" : "2 м/с")
               << lbHUM->text();
    }
    QGuiApplication::clipboard()->setText(values.join(QLatin1Char('\t')));
}
