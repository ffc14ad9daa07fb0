#include "calc/instrument_words.h"
#include "physics/instruments.h"
#include "ui/mainwindow.h"
#include "ui/window_style.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace ui::windowstyle;

namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "2 м/с": an instrument's speed as its button and the group's hint write it.
QString SpeedWords(physics::Ventilation ventilation) {
    return QString::fromStdString(calc::SpeedText(ventilation));
}

// "для аспирационного": whom the button's speed is for.
QString ForWhom(physics::Ventilation ventilation) {
    return QString::fromUtf8("для ") + FromView(calc::WordsFor(ventilation).russianOf);
}

// The button of an instrument, captioned with its speed; `lead` goes before the caption.
QRadioButton* MakeVentilationButton(QWidget* page, const char* name, const QRect& box,
                                    physics::Ventilation ventilation, const QString& lead = {}) {
    auto* button = new QRadioButton(lead + SpeedWords(ventilation), page);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(box);
    button->setFont(Font(kPageFontPx));
    button->setToolTip(ForWhom(ventilation));
    return button;
}

// One of the two results, in bold on its own background, showing `text` until the first reading.
QLabel* MakeResult(QWidget* page, const char* name, const QRect& box, const char* text) {
    const LabelLook resultText{Font(kPageFontPx, true, true), kBlack, true};
    QLabel* result = MakeLabel(page, name, box, QString::fromLatin1(text), resultText);
    result->setToolTip(QString::fromUtf8("А здесь должна быть влажность"));
    SetBackground(result, kResultBackground);
    return result;
}

// "Лед": ice on the wet bulb, disabled until a reading allows it.
QCheckBox* MakeIceBox(QWidget* page) {
    auto* box = new QCheckBox(QString::fromUtf8("&Лед"), page);
    box->setObjectName(QStringLiteral("IceCheck"));
    box->setGeometry(1, 88, 48, 16);
    box->setFont(Font(kPageFontPx));
    box->setToolTip(QString::fromUtf8("Отметьте при наличии льда на батисте"));
    box->setEnabled(false);
    return box;
}

} // namespace

void MainWindow::BuildHumidityPage() {
    psychrometerPage_ =
        MakePage(pages_, "tsAsp", QString::fromUtf8("Влажность"),
                 QString::fromUtf8("Расчет относительной влажности по показаниям психрометра"));
    psychrometerFrame_ = MakeSunkenFrame(psychrometerPage_, "Bevel2", {0, 0, 328, 110});

    const LabelLook blueText{Font(kPageFontPx), kBlue};
    const LabelLook navyText{Font(kPageFontPx), kNavy};
    const LabelLook plainText{Font(kPageFontPx), QColor()};
    const LabelLook boldText{Font(kPageFontPx, true), QColor()};

    dryBulbCaption_ = MakeLabel(psychrometerPage_, "lbDry", {62, 7, 58, 16},
                                QString::fromUtf8("&Сухой, °C"), blueText);
    dryBulbEdit_ = MakeField(psychrometerPage_, "DryEdit", {129, 7, 59, 24}, calc::Field::DryBulb);
    dryBulbEdit_->setToolTip(QString::fromUtf8("Введите температуру сухого термометра"));

    BuildVentilationGroup();

    wetBulbCaption_ = MakeLabel(psychrometerPage_, "lbWet", {27, 33, 91, 16},
                                QString::fromUtf8("С&моченный,°C"), navyText);
    wetBulbEdit_ = MakeField(psychrometerPage_, "WetEdit", {129, 31, 59, 24}, calc::Field::WetBulb);
    wetBulbEdit_->setToolTip(QString::fromUtf8("Введите температуру смоченного термометра"));

    // The one-digit speed is moved a blank to the right, below the three-character one.
    aspiratedButton_ = MakeVentilationButton(psychrometerPage_, "rbnBigVnt", {217, 49, 71, 17},
                                             physics::Ventilation::Aspirated, QStringLiteral(" "));
    aspiratedButton_->setChecked(true);

    pressureCaption_ = MakeLabel(psychrometerPage_, "lbP", {23, 61, 95, 16},
                                 QString::fromUtf8("&Давление, гПа"), plainText);
    pressureEdit_ = MakeField(psychrometerPage_, "PEdit", {129, 58, 59, 24}, calc::Field::Pressure);
    pressureEdit_->setToolTip(QString::fromUtf8("Введите давление"));

    humidityResultCaption_ = MakeLabel(psychrometerPage_, "lbU", {55, 87, 98, 16},
                                       QString::fromUtf8("Влажность,%"), boldText);
    humidityResult_ = MakeResult(psychrometerPage_, "lbHUM", {157, 87, 25, 16}, "100");
    dewPointResultCaption_ = MakeLabel(psychrometerPage_, "lbDewPoint1", {187, 87, 105, 16},
                                       QString::fromUtf8("Точка росы,°С"), boldText);
    dewPointResult_ = MakeResult(psychrometerPage_, "lbDewPoint2", {304, 87, 21, 16}, "0.0");
    iceBox_ = MakeIceBox(psychrometerPage_);

    for (QLineEdit* field : {dryBulbEdit_, wetBulbEdit_, pressureEdit_}) {
        field->setFont(Font(kPageFontPx));
    }

    // The labels' accelerators move the focus to their fields.
    dryBulbCaption_->setBuddy(dryBulbEdit_);
    wetBulbCaption_->setBuddy(wetBulbEdit_);
    pressureCaption_->setBuddy(pressureEdit_);
    for (QLabel* label : {dryBulbCaption_, wetBulbCaption_, pressureCaption_}) {
        SetCaption(label, label->text());
    }
    KeepCaptionsClearOfFields(psychrometerPage_);
}

void MainWindow::BuildVentilationGroup() {
    // The group is only a captioned frame: the two buttons are controls of the page drawn inside
    // it, and they exclude each other because they share the page.
    ventilationGroup_ = new QGroupBox(QString::fromUtf8("&Вентиляция"), psychrometerPage_);
    ventilationGroup_->setObjectName(QStringLiteral("rgVnt"));
    ventilationGroup_->setGeometry(201, 3, 115, 78);
    ventilationGroup_->setFont(Font(kPageFontPx));
    QStringList hints;
    for (const physics::Instrument& instrument : physics::kInstruments) {
        hints << SpeedWords(instrument.ventilation) + QLatin1Char(' ') +
                     ForWhom(instrument.ventilation);
    }
    ventilationGroup_->setToolTip(hints.join(QStringLiteral(", ")));

    stationButton_ = MakeVentilationButton(psychrometerPage_, "rbnSmallVnt", {217, 23, 71, 17},
                                           physics::Ventilation::Station);
}
