#include "ui/mainwindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

// What a screen reader says for each control. A field is named by its caption, a result label
// by its caption and its value, a picture button by what it does; the hint of a control becomes
// its description. Qt hands these to the desktop's accessibility bus (AT-SPI on Linux).

namespace {

// A caption as it is spoken: without the accelerator's ampersand ("&&" stays one "&"), one
// space after each comma ("Влажность,%" reads "Влажность, %"), no doubled or trailing spaces.
QString Spoken(const QString& caption) {
    QString text;
    text.reserve(caption.size() + 2);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar character = caption.at(i);
        if (character == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                text += character;
                ++i;
            }
            continue;
        }
        text += character;
        if (character == QLatin1Char(',')) {
            text += QLatin1Char(' ');
        }
    }
    return text.simplified();
}

void Describe(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    control->setAccessibleDescription(description.simplified());
}

// A value read with its caption: "Влажность, %: 59" (without the spaces that align it); a value not
// worked out yet (the label's placeholder) reads as the caption alone.
void NameValue(QLabel* value, const QLabel* caption, bool known) {
    const QString name =
        known ? Spoken(caption->text()) + QStringLiteral(": ") + value->text().trimmed()
              : Spoken(caption->text());
    if (value->accessibleName() != name) {
        value->setAccessibleName(name);
    }
}

} // namespace

void MainWindow::NameControlsForScreenReaders() {
    // The entry fields, by their captions; on the dew-point page the captions become the fields'
    // labels as well, which a screen reader reports as the relation between the two.
    const std::pair<QLineEdit*, QLabel*> fields[] = {
        {dryBulbEdit_, dryBulbCaption_},       {wetBulbEdit_, wetBulbCaption_},
        {pressureEdit_, pressureCaption_},     {airTemperatureEdit_, airTemperatureCaption_},
        {dewPointEdit_, dewPointCaption_},     {relativeHumidityEdit_, relativeHumidityCaption_},
        {depressionEdit_, depressionCaption_}, {airPressureEdit_, airPressureCaption_},
    };
    for (const auto& [field, caption] : fields) {
        if (!caption->buddy()) {
            caption->setBuddy(field);
        }
        Describe(field, Spoken(caption->text()), field->toolTip());
    }

    Describe(iceBox_, Spoken(iceBox_->text()), iceBox_->toolTip());
    for (QRadioButton* button : {stationButton_, aspiratedButton_}) {
        Describe(button,
                 Spoken(ventilationGroup_->title()) + QLatin1Char(' ') + Spoken(button->text()),
                 button->toolTip());
    }
    Describe(viewButton_, Spoken(viewButton_->text()), viewButton_->toolTip());

    // The picture buttons show no text: their names say what they do.
    const std::pair<QPushButton*, const char*> buttons[] = {
        {calculateButton_, "Рассчитать"},
        {copyButton_, "Копировать как текст"},
        {aboutButton_, "О программе"},
        {exitButton_, "Выход"},
    };
    for (const auto& [button, name] : buttons) {
        Describe(button, QString::fromUtf8(name), button->toolTip());
    }

    // The two pages, by their tabs.
    for (QWidget* page : {psychrometerPage_, dewPointPage_}) {
        Describe(page, pages_->tabText(pages_->indexOf(page)), page->toolTip());
    }

    // The results: both hints of the humidity page say "humidity", so their descriptions say
    // what each label holds. The expert view's values are described by their rows' hints.
    humidityResult_->setAccessibleDescription(
        QString::fromUtf8("Относительная влажность по показаниям психрометра"));
    dewPointResult_->setAccessibleDescription(
        QString::fromUtf8("Точка росы по показаниям психрометра"));
    for (std::size_t i = 0; i < calc::kMeasureCount; ++i) {
        measureValues_[i]->setAccessibleDescription(measureCaptions_[i]->toolTip().simplified());
    }
}

void MainWindow::NameResultsForScreenReaders() {
    NameValue(humidityResult_, humidityResultCaption_, true);
    NameValue(dewPointResult_, dewPointResultCaption_, true);
    for (const calc::MeasureInfo& measure : calc::kMeasures) {
        NameValue(MeasureValue(measure.measure), MeasureCaption(measure.measure),
                  !calculator_.MeasureText(measure.measure).empty());
    }
}
