/*
 * Builds the page where humidity is worked out from the dry-bulb, wet-bulb and pressure readings.
 * BuildHumidityPage creates the page, adds it to PageControl and fills it with fixed-geometry
 * controls, calling BuildVentilationGroup part-way for the frame and the first of the two
 * ventilation buttons. The controls are kept in form members, which CalcHumidity and the ice and
 * ventilation handlers later read and update, so the page has to be built before any of them runs.
 */
#include "ui/zorvaform.h"
#include "ui/zorvaform_style.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace zorvastyle;

namespace {

// The three fields of the page and how many characters can be typed into each.
constexpr int kTemperatureMaxLength = 5;
// One more than for a temperature: "-10.5" fills five characters, "1013.2" needs six.
constexpr int kPressureMaxLength = 6;

// The box is in page coordinates even for a button seen inside the group frame: x = 217 lies
// within the frame, which starts at 201.
QRadioButton* MakeVentilationButton(QWidget* page, const char* name, const QRect& box,
                                    const QString& text, const QString& hint) {
    auto* button = new QRadioButton(text, page);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(box);
    button->setFont(Font(kPageFontPx));
    button->setToolTip(hint);
    return button;
}

} // namespace

void TZorvaForm::BuildHumidityPage() {
    tsAsp = new QWidget;
    tsAsp->setObjectName(QStringLiteral("tsAsp"));
    tsAsp->setToolTip(
        QString::fromUtf8("Расчет относительной влажности по показаниям психрометра"));
    // addTab hands the page to the tab widget, which from then on owns it together with the
    // controls parented to it.
    PageControl->addTab(tsAsp, QString::fromUtf8("Влажность"));

    // Created first, so that it lies beneath its later siblings and does not cover them.
    Bevel2 = new QFrame(tsAsp);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel2->setGeometry(0, 0, 328, 110);

    const LabelLook blueText{Font(kPageFontPx), kBlue};
    const LabelLook navyText{Font(kPageFontPx), kNavy};
    const LabelLook plainText{Font(kPageFontPx), QColor()};
    const LabelLook boldText{Font(kPageFontPx, true), QColor()};
    const LabelLook resultText{Font(kPageFontPx, true, true), kBlack, true};

    lbDry = MakeLabel(tsAsp, "lbDry", {62, 7, 58, 16}, QString::fromUtf8("&Сухой, °C"), blueText);
    DryEdit = MakeField(tsAsp, "DryEdit", {129, 7, 59, 24}, QStringLiteral("20"), 1,
                        kTemperatureMaxLength);
    DryEdit->setToolTip(QString::fromUtf8("Введите температуру сухого термометра"));

    // Has to run before rbnBigVnt is made: a later sibling lies on top, so a frame created after
    // the button would cover it and take its clicks.
    BuildVentilationGroup();

    lbWet =
        MakeLabel(tsAsp, "lbWet", {27, 33, 91, 16}, QString::fromUtf8("С&моченный,°C"), navyText);
    WetEdit = MakeField(tsAsp, "WetEdit", {129, 31, 59, 24}, QStringLiteral("20"), 2,
                        kTemperatureMaxLength);
    WetEdit->setToolTip(QString::fromUtf8("Введите температуру смоченного термометра"));

    rbnBigVnt =
        MakeVentilationButton(tsAsp, "rbnBigVnt", {217, 49, 71, 17}, QString::fromUtf8(" 2 м/с"),
                              QString::fromUtf8("для аспирационного"));
    // Clears rbnSmallVnt, the button rbnVntClick looks at; with this choice it sets
    // physics::Ventilation to 1.
    rbnBigVnt->setChecked(true);

    lbP = MakeLabel(tsAsp, "lbP", {23, 61, 95, 16}, QString::fromUtf8("&Давление, гПа"), plainText);
    PEdit =
        MakeField(tsAsp, "PEdit", {129, 58, 59, 24}, QStringLiteral("1000"), 3, kPressureMaxLength);
    PEdit->setToolTip(QString::fromUtf8("Введите давление"));

    lbU = MakeLabel(tsAsp, "lbU", {55, 87, 98, 16}, QString::fromUtf8("Влажность,%"), boldText);
    lbHUM = MakeLabel(tsAsp, "lbHUM", {157, 87, 25, 16}, QStringLiteral("100"), resultText);
    lbHUM->setToolTip(QString::fromUtf8("А здесь должна быть влажность"));
    SetBackground(lbHUM, kResultBackground);
    lbDewPoint1 = MakeLabel(tsAsp, "lbDewPoint1", {187, 87, 105, 16},
                            QString::fromUtf8("Точка росы,°С"), boldText);
    // The starting texts agree with equal readings of 20 and 20: saturation, for which
    // CalcHumidity also shows "100" and "0.0".
    lbDewPoint2 =
        MakeLabel(tsAsp, "lbDewPoint2", {304, 87, 21, 16}, QStringLiteral("0.0"), resultText);
    lbDewPoint2->setToolTip(QString::fromUtf8("А здесь должна быть влажность"));
    SetBackground(lbDewPoint2, kResultBackground);

    IceCheck = new QCheckBox(QString::fromUtf8("&Лед"), tsAsp);
    IceCheck->setObjectName(QStringLiteral("IceCheck"));
    IceCheck->setGeometry(1, 88, 48, 16);
    IceCheck->setFont(Font(kPageFontPx));
    IceCheck->setToolTip(QString::fromUtf8("Отметьте при наличии льда на батисте"));
    // Matches the starting dry-bulb reading of 20, above the 5.95 limit for ice;
    // UpdateIceAvailability enables the box once the readings allow a choice.
    IceCheck->setEnabled(false);

    for (QLineEdit* field : {DryEdit, WetEdit, PEdit}) {
        field->setFont(Font(kPageFontPx));
    }

    // The labels' accelerators move the focus to their fields.
    lbDry->setBuddy(DryEdit);
    lbWet->setBuddy(WetEdit);
    lbP->setBuddy(PEdit);
    // Set again after the buddies, because QLabel treats "&" as a shortcut mark only in a label
    // that has one.
    for (QLabel* label : {lbDry, lbWet, lbP}) {
        SetCaption(label, label->text());
    }
}

// Needs tsAsp to exist already, and makes only the 0.8 m/s button; BuildHumidityPage adds the
// other.
void TZorvaForm::BuildVentilationGroup() {
    // The group is only a captioned frame: the two buttons are controls of the page drawn inside
    // it, and they exclude each other because they share the page.
    rgVnt = new QGroupBox(QString::fromUtf8("&Вентиляция"), tsAsp);
    rgVnt->setObjectName(QStringLiteral("rgVnt"));
    rgVnt->setGeometry(201, 3, 115, 78);
    rgVnt->setFont(Font(kPageFontPx));
    rgVnt->setToolTip(QString::fromUtf8("2 м/с для аспирационного, 0.8 м/с для станционного"));

    rbnSmallVnt =
        MakeVentilationButton(tsAsp, "rbnSmallVnt", {217, 23, 71, 17}, QString::fromUtf8("0.8 м/с"),
                              QString::fromUtf8("для станционного"));
}
