// What a screen reader learns about the main window, read through Qt's accessibility interface
// (the one the desktop's AT-SPI bridge reads): every field named by its caption, every button by
// what it does, every result with its caption and value, each control's hint as its description.
#include "tests/support/mainwindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

struct Spoken {
    const char* control;
    // The name, or with valueFollows the caption before ": " and the label's visible text.
    const char* name;
    bool valueFollows;
    const char* description;
};

QString Read(QWidget* control, QAccessible::Text what) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(what) : QStringLiteral("(no interface)");
}

// Works out a reading on the humidity page as the observer would (20.0 and 15.0 at 1000 hPa),
// then goes to the dew-point page and works out the expert view's measures of a frosty morning.
void WorkOutAReading(testsupport::TestWindow& window) {
    window.typeText(calc::Field::WetBulb, QStringLiteral("15"));
    window.leaveField(calc::Field::WetBulb);
    QTabBar* tabs = window.pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(window.pages->indexOf(window.dewPointPage)).center());
    if (!window.viewButton->isChecked()) {
        window.viewButton->click();
    }
    window.typeText(calc::Field::AirTemperature, QStringLiteral("-5"));
    window.leaveField(calc::Field::AirTemperature);
}

} // namespace

Q_DECLARE_METATYPE(Spoken)

class AccessibilityTest : public QObject {
    Q_OBJECT

    testsupport::TempSettings settings_;

private slots:
    void everyControlIsSpokenByNameAndDescription_data() {
        QTest::addColumn<Spoken>("spoken");
        const Spoken rows[] = {
            {"DryEdit", "Сухой, °C", false, "Введите температуру сухого термометра"},
            {"WetEdit", "Смоченный, °C", false, "Введите температуру смоченного термометра"},
            {"PEdit", "Давление, гПа", false, "Введите давление"},
            {"TAirEdit", "Температура воздуха, °С", false, "Основная исходная величина"},
            {"DewPointEdit", "Точка росы, °С", false,
             "Температура, при которой давление водяного пара соответствует насыщению над водой"},
            {"RelHumEdit", "Относительная влажность, %", false,
             "Отношение давления водяного пара к давлению насыщения над водой"},
            {"DewPointDeprEdit", "Дефицит точки росы, °С", false,
             "Разность температуры и точки росы"},
            {"PAirEdit", "Давление, гПа", false, "Определяет параметры концентрации"},
            {"IceCheck", "Лед", false, "Отметьте при наличии льда на батисте"},
            {"rbnSmallVnt", "Вентиляция 0.8 м/с", false, "для станционного"},
            {"rbnBigVnt", "Вентиляция 2 м/с", false, "для аспирационного"},
            {"bnCalc", "Рассчитать", false, "Расчет"},
            {"bnCopy", "Копировать как текст", false,
             "Копировать как текст Правая кнопка мыши — копировать для таблицы или группы КН-01"},
            {"bnAbout", "О программе", false, "Выходные данные"},
            {"bnExit", "Выход", false, "До свидания?"},
            {"sbnSimple", "Вид", false, "Показать/спрятать дополнительные характеристики"},
            {"lbHUM", "Влажность, %", true, "Относительная влажность по показаниям психрометра"},
            {"lbDewPoint2", "Точка росы, °С", true, "Точка росы по показаниям психрометра"},
            {"lbE", "Давление водяного пара, гПа", true, "Парциальное давление водяного пара"},
            {"lbAH", "Абсолютная влажность*1000, кг/м3", true, "Плотность водяного пара"},
            {"lbFrostPoint", "Точка инея, °C", true,
             "Температура, при которой давление водяного пара соответствует насыщению надо льдом"},
            {"lbRelHumIce", "Влажность по отношению к насыщению надо льдом, %", true,
             "Отношение давления водяного пара к давлению насыщения надо льдом"},
        };
        for (const Spoken& row : rows) {
            QTest::newRow(row.control) << row;
        }
    }

    void everyControlIsSpokenByNameAndDescription() {
        QFETCH(Spoken, spoken);
        auto window = testsupport::OpenMainWindow(settings_);
        WorkOutAReading(*window);
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(spoken.control));
        QVERIFY(control);
        QString name = QString::fromUtf8(spoken.name);
        if (spoken.valueFollows) {
            auto* label = qobject_cast<QLabel*>(control);
            QVERIFY(label);
            QVERIFY(!label->text().isEmpty());
            name += QStringLiteral(": ") + label->text().trimmed();
        }
        QCOMPARE(Read(control, QAccessible::Name), name);
        QCOMPARE(Read(control, QAccessible::Description), QString::fromUtf8(spoken.description));
        // A field's value is what it shows.
        if (auto* field = qobject_cast<QLineEdit*>(control)) {
            QCOMPARE(Read(control, QAccessible::Value), field->text());
        }
    }

    // Whatever the user can act on, or reads a number from, has something to be spoken; a label
    // of a field is that field's label for the screen reader too.
    void noControlIsLeftWithoutANameOrDescription() {
        auto window = testsupport::OpenMainWindow(settings_);
        QList<QWidget*> controls;
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractButton*>(child)) {
                controls << child;
            }
        }
        for (QLabel* value : window->measureValues) {
            controls << value;
        }
        controls << window->humidityResult << window->dewPointResult;
        QCOMPARE(controls.size(), 8 + 1 + 2 + 4 + 1 + calc::kMeasureCount + 2 + 2);
        for (QWidget* control : controls) {
            if (qobject_cast<QTabBar*>(control->parentWidget())) {
                continue; // the tab bar's own scroll buttons, which Qt names itself
            }
            QVERIFY2(!Read(control, QAccessible::Name).isEmpty(),
                     qPrintable(control->objectName()));
            QVERIFY2(!Read(control, QAccessible::Description).isEmpty(),
                     qPrintable(control->objectName()));
        }
        for (calc::Field field : calc::kAllFields) {
            QLineEdit* edit = window->fieldEdit(field);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit);
            const auto labels = face->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            const auto* caption = qobject_cast<QLabel*>(labels.first().first->object());
            QVERIFY(caption);
            QCOMPARE(caption->buddy(), edit);
        }
    }

    // The name of a result follows its value as the calculation changes it, and a value not yet
    // worked out is not spelled as its placeholder.
    void aResultIsReadWithItsCaptionAndItsCurrentValue() {
        auto window = testsupport::OpenMainWindow(settings_);
        window->typeText(calc::Field::WetBulb, QStringLiteral("15"));
        window->leaveField(calc::Field::WetBulb);
        QCOMPARE(window->humidityResult->text().trimmed(), QStringLiteral("59"));
        QCOMPARE(Read(window->humidityResult, QAccessible::Name),
                 QString::fromUtf8("Влажность, %: 59"));
        QCOMPARE(Read(window->dewPointResult, QAccessible::Name),
                 QString::fromUtf8("Точка росы, °С: ") + window->dewPointResult->text().trimmed());

        window->typeText(calc::Field::WetBulb, QStringLiteral("10"));
        window->leaveField(calc::Field::WetBulb);
        QVERIFY(window->humidityResult->text().trimmed() != QStringLiteral("59"));
        QCOMPARE(Read(window->humidityResult, QAccessible::Name),
                 QString::fromUtf8("Влажность, %: ") + window->humidityResult->text().trimmed());

        QLabel* vapour = window->measureValue(calc::Measure::VapourPressure);
        const QString caption = QString::fromUtf8("Давление водяного пара, гПа");
        const bool placeholder = vapour->text().startsWith(QLatin1Char('X'));
        QCOMPARE(Read(vapour, QAccessible::Name),
                 placeholder ? caption : caption + QStringLiteral(": ") + vapour->text());
        WorkOutAReading(*window);
        QVERIFY(!vapour->text().startsWith(QLatin1Char('X')));
        QCOMPARE(Read(vapour, QAccessible::Name),
                 caption + QStringLiteral(": ") + vapour->text().trimmed());
    }
};

TUMANIKA_WIDGET_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
