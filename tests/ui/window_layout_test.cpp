// The main window as the user sees it after start-up with no settings file: every control's
// place, text, font, colour and hint, the tab order, the accelerators, caption and size.
#include "settings/settings.h"
#include "tests/support/mainwindow.h"
#include "tests/support/widgettest.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <memory>

namespace {

// Colours in the window's description; an invalid colour stands for the window-text colour.
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);
const QColor kWindowText;

struct Expected {
    const char* name;
    int tag;
    QRect box;
    const char* text;
    int fontPx;
    bool bold;
    bool underline;
    QColor color;
    const char* hint;
};

QString Text(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        return field->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return group->title();
    }
    return QString();
}

// The window as the settings give it (without a file: the defaults), shown and active.
std::unique_ptr<testsupport::TestWindow> ShownForm(const settings::Settings& stored = {}) {
    auto form = std::make_unique<testsupport::TestWindow>(stored);
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the window did not become active");
    }
    return form;
}

// Where Tab goes, starting from the focus of the moment, until it comes back.
QStringList TabWalk(QWidget* window, int steps) {
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Tab);
        names << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                              : QStringLiteral("(none)"));
    }
    return names;
}

} // namespace

Q_DECLARE_METATYPE(Expected)

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlLooksAsDescribed_data();
    void everyControlLooksAsDescribed();
    void theWindowHasItsCaptionFixedSizeAndNoMaximizeButton();
    void tabWalksTheFieldsOfThePageInViewThenTheButtons_data();
    void tabWalksTheFieldsOfThePageInViewThenTheButtons();
    void hoveringShowsTheControlsHintOrTheNearestEnclosingOne_data();
    void hoveringShowsTheControlsHintOrTheNearestEnclosingOne();
    void altWithAnUnderlinedLetterActsOnlyOnThePageInView_data();
    void altWithAnUnderlinedLetterActsOnlyOnThePageInView();
    void theExpertRowsLieBelowThePageInTheSimpleViewAndAllShowInTheExpertView();
};

void WindowLayoutTest::everyControlLooksAsDescribed_data() {
    QTest::addColumn<Expected>("expected");
    const Expected rows[] = {
        // The window's own buttons.
        {"bnCalc", 0, {206, 0, 19, 19}, "", 11, false, false, kWindowText, "Расчет"},
        // The copy button's hint says that a right click offers the other copies.
        {"bnCopy", 0, {226, 0, 19, 19}, "", 11, false, false, kWindowText,
         "Копировать как текст\nПравая кнопка мыши — копировать для таблицы или группы КН-01"},
        {"bnAbout", 0, {245, 0, 19, 19}, "", 11, false, false, kWindowText, "Выходные данные"},
        {"bnExit", 0, {264, 0, 19, 19}, "", 11, false, false, kWindowText, "До свидания?"},
        // "Влажность".
        {"Bevel2", 0, {0, 0, 328, 110}, "", 11, false, false, kWindowText, ""},
        {"lbDry", 0, {62, 7, 58, 16}, "&Сухой, °C", 15, false, false, kBlue, ""},
        {"DryEdit",
         1,
         {129, 7, 59, 24},
         "20",
         15,
         false,
         false,
         kWindowText,
         "Введите температуру сухого термометра"},
        {"rgVnt",
         0,
         {201, 3, 115, 78},
         "&Вентиляция",
         15,
         false,
         false,
         kWindowText,
         "2 м/с для аспирационного, 0.8 м/с для станционного"},
        {"rbnSmallVnt",
         0,
         {217, 23, 71, 17},
         "0.8 м/с",
         15,
         false,
         false,
         kWindowText,
         "для станционного"},
        {"lbWet", 0, {27, 33, 91, 16}, "С&моченный,°C", 15, false, false, kNavy, ""},
        {"WetEdit",
         2,
         {129, 31, 59, 24},
         "20",
         15,
         false,
         false,
         kWindowText,
         "Введите температуру смоченного термометра"},
        {"rbnBigVnt",
         0,
         {217, 49, 71, 17},
         " 2 м/с",
         15,
         false,
         false,
         kWindowText,
         "для аспирационного"},
        {"lbP", 0, {23, 61, 95, 16}, "&Давление, гПа", 15, false, false, kWindowText, ""},
        {"PEdit", 3, {129, 58, 59, 24}, "1000", 15, false, false, kWindowText, "Введите давление"},
        {"lbU", 0, {55, 87, 98, 16}, "Влажность,%", 15, true, false, kWindowText, ""},
        {"lbHUM",
         0,
         {157, 87, 25, 16},
         "100",
         15,
         true,
         true,
         kBlack,
         "А здесь должна быть влажность"},
        {"lbDewPoint1", 0, {187, 87, 105, 16}, "Точка росы,°С", 15, true, false, kWindowText, ""},
        // The first readings, 20 and 20, are saturated air, whose dew point is 20.0.
        {"lbDewPoint2",
         0,
         {304, 87, 21, 16},
         "20.0",
         15,
         true,
         true,
         kBlack,
         "А здесь должна быть влажность"},
        {"IceCheck",
         0,
         {1, 88, 48, 16},
         "&Лед",
         15,
         false,
         false,
         kWindowText,
         "Отметьте при наличии льда на батисте"},
        // "Точка росы".
        {"Bevel1", 0, {0, 0, 330, 112}, "", 11, false, false, kWindowText, ""},
        {"lbTAir", 0, {5, 7, 89, 32}, "Температура воздуха,°С", 15, false, false, kNavy, ""},
        {"TAirEdit",
         4,
         {113, 11, 51, 24},
         "20",
         15,
         true,
         false,
         kNavy,
         "Основная исходная величина"},
        {"lbDewPoint", 0, {172, 12, 91, 16}, "Точка росы,°С", 15, false, false, kNavy, ""},
        {"DewPointEdit",
         5,
         {270, 11, 52, 24},
         "20",
         15,
         false,
         false,
         kBlue,
         "Температура, при которой давление водяного пара соответствует насыщению над водой"},
        {"lbDewPointDepr",
         0,
         {172, 32, 62, 48},
         "Дефицит точки росы,°С",
         15,
         false,
         false,
         kNavy,
         ""},
        {"lbRelHum", 0, {5, 42, 104, 32}, "Относительная влажность,%", 15, false, false, kNavy, ""},
        {"RelHumEdit",
         7,
         {113, 46, 51, 24},
         "100",
         15,
         false,
         false,
         kBlue,
         "Отношение давления водяного пара к давлению насыщения над водой"},
        {"DewPointDeprEdit",
         6,
         {270, 46, 52, 24},
         "0",
         15,
         false,
         false,
         kBlue,
         "Разность температуры и точки росы"},
        {"sbnSimple",
         0,
         {5, 83, 160, 20},
         "&Вид",
         15,
         false,
         false,
         kNavy,
         "Показать/спрятать дополнительные характеристики"},
        {"lbPAir", 0, {172, 85, 92, 16}, "Давление,гПа", 15, false, false, kNavy, ""},
        {"PAirEdit",
         8,
         {270, 81, 52, 24},
         "1000.0",
         15,
         false,
         false,
         kBlue,
         "Определяет параметры концентрации"},
        // The expert rows: name and value.
        {"Label7",
         0,
         {10, 116, 153, 13},
         "Давление водяного пара, гПа",
         12,
         false,
         false,
         kWindowText,
         "Парциальное давление водяного пара"},
        {"lbE",
         1,
         {270, 116, 56, 13},
         "XXXXXXXX",
         12,
         false,
         false,
         kNavy,
         "Давление водяного пара"},
        {"Label13",
         0,
         {10, 132, 135, 13},
         "Давление насыщения,гПа",
         12,
         false,
         false,
         kWindowText,
         "Давление насыщеного водяного пара над поверхностью воды"},
        {"lbEw", 1, {270, 132, 56, 13}, "XXXXXXXX", 12, false, false, kNavy, "Давление насыщения"},
        {"Label1",
         0,
         {10, 149, 130, 13},
         "Дефицит насыщения,гПа",
         12,
         false,
         false,
         kWindowText,
         "Разность давления насыщения и действительного давления "},
        {"lbDEw", 1, {270, 149, 56, 13}, "XXXXXXXX", 12, false, false, kNavy, "Дефицит насыщения"},
        {"label11",
         0,
         {10, 166, 181, 13},
         "Абсолютная влажность*1000,кг/м3",
         12,
         false,
         false,
         kWindowText,
         "Плотность водяного пара"},
        {"lbAH",
         1,
         {270, 166, 56, 13},
         "XXXXXXXX",
         12,
         false,
         false,
         kNavy,
         "Абсолютная влажность"},
        {"Label4",
         0,
         {10, 181, 122, 13},
         "Удельная влажность,‰",
         12,
         false,
         false,
         kWindowText,
         "Массовая доля водяного пара"},
        {"lbSH", 1, {270, 181, 56, 13}, "XXXXXXXX", 12, false, false, kNavy, "Удельная влажность"},
        {"Label3",
         0,
         {10, 197, 92, 13},
         "Молярная доля,‰",
         12,
         false,
         false,
         kWindowText,
         "Молярная доля водяного пара"},
        {"lbMolR", 1, {270, 197, 56, 13}, "XXXXXXXX", 12, false, false, kNavy, "Молярная доля"},
        {"Label10",
         0,
         {10, 214, 106, 13},
         "Отношение смеси,‰",
         12,
         false,
         false,
         kWindowText,
         "Отношение массы водяного пара к массе сухого воздуха"},
        {"lbMR", 1, {270, 214, 56, 13}, "XXXXXXXX", 12, false, false, kNavy, "Отношение смеси"},
        {"Label5",
         0,
         {10, 231, 158, 13},
         "Молярное отношение смеси,‰",
         12,
         false,
         false,
         kWindowText,
         "Отношение давления водяного пара к давлению сухого воздуха"},
        {"lbMRM",
         1,
         {270, 231, 56, 13},
         "XXXXXXXX",
         12,
         false,
         false,
         kNavy,
         "Молярное отношение смеси"},
        {"Label15",
         0,
         {10, 246, 200, 13},
         "Давление насыщения надо льдом, гПа",
         12,
         false,
         false,
         kWindowText,
         "Давление насыщеного водяного пара над поверхностью льда"},
        {"lbEi",
         1,
         {270, 246, 56, 13},
         "XXXXXXXX",
         12,
         false,
         false,
         kNavy,
         "Давление насыщения надо льдом"},
        {"Label14",
         0,
         {10, 262, 192, 13},
         "Дефицит насыщения надо льдом,гПа",
         12,
         false,
         false,
         kWindowText,
         "Разность давления насыщения надо льдом и действительного давления "},
        {"lbDEi",
         1,
         {270, 262, 28, 13},
         "XXXX",
         12,
         false,
         false,
         kNavy,
         "Дефицит насыщения надо льдом"},
        {"Label8",
         0,
         {10, 279, 134, 13},
         "Насыщение надо льдом,%",
         12,
         false,
         false,
         kWindowText,
         "Относительная влажность, соответствующая  насыщению надо льдом"},
        {"lbIceSaturation",
         1,
         {270, 279, 21, 13},
         "XXX",
         12,
         false,
         false,
         kNavy,
         "Насыщение надо льдом"},
        {"Label6",
         0,
         {10, 296, 71, 13},
         "Точка инея,°C",
         12,
         false,
         false,
         kWindowText,
         "Температура, при которой давление водяного пара соответствует насыщению надо льдом"},
        {"lbFrostPoint", 1, {270, 296, 35, 13}, "XXXXX", 12, false, false, kNavy, "Точка инея"},
        {"Label12",
         0,
         {10, 311, 140, 26},
         "Влажность по отношению к насыщению надо льдом,%",
         12,
         false,
         false,
         kWindowText,
         "Отношение давления водяного пара к давлению насыщения надо льдом"},
        {"lbRelHumIce",
         1,
         {270, 311, 28, 13},
         "XXXX",
         12,
         false,
         false,
         kNavy,
         "Влажность по отношению к насыщению надо льдом"},
    };
    for (const Expected& row : rows) {
        QTest::newRow(row.name) << row;
    }
}

void WindowLayoutTest::everyControlLooksAsDescribed() {
    QFETCH(Expected, expected);
    testsupport::TestWindow form{settings::Settings{}};
    auto* control = form.findChild<QWidget*>(QString::fromLatin1(expected.name));
    QVERIFY(control);

    // The entry fields stand in the calculator's order of fields, 1 to 8; nothing else is one.
    const std::optional<calc::Field> field = form.fieldOf(control);
    QCOMPARE(field ? static_cast<int>(calc::IndexOf(*field)) + 1 : 0,
             qobject_cast<QLineEdit*>(control) ? expected.tag : 0);
    QCOMPARE(Text(control), QString::fromUtf8(expected.text));
    QCOMPARE(control->toolTip(), QString::fromUtf8(expected.hint));
    QCOMPARE(control->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(control->font().pixelSize(), expected.fontPx);
    QCOMPARE(control->font().bold(), expected.bold);
    QCOMPARE(control->font().underline(), expected.underline);
    const QColor color =
        expected.color.isValid()
            ? expected.color
            : QApplication::palette(control).color(QPalette::Active, control->foregroundRole());
    QCOMPARE(control->palette().color(QPalette::Active, control->foregroundRole()), color);

    auto* label = qobject_cast<QLabel*>(control);
    if (!label) {
        QCOMPARE(control->geometry(), expected.box);
        return;
    }
    // A label sizes itself to its text: it keeps its anchored edge and only ever grows.
    const QRect box = label->geometry();
    QCOMPARE(box.top(), expected.box.top());
    if (label->alignment() & Qt::AlignRight) {
        QCOMPARE(box.right(), expected.box.right());
    } else {
        QCOMPARE(box.left(), expected.box.left());
    }
    QVERIFY(box.width() >= expected.box.width());
    QVERIFY(box.height() >= expected.box.height());
    // Every text fits its label.
    if (label->wordWrap()) {
        QVERIFY2(label->heightForWidth(box.width()) <= box.height(), expected.name);
    } else {
        QVERIFY2(label->sizeHint().width() <= box.width(), expected.name);
    }
}

void WindowLayoutTest::theWindowHasItsCaptionFixedSizeAndNoMaximizeButton() {
    testsupport::TestWindow form{settings::Settings{}};
    QCOMPARE(form.windowTitle(), QString::fromUtf8("Туманика, 2.2"));
    QCOMPARE(form.toolTip(), QString::fromUtf8("Выберите нужную закладку"));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.size(), QSize(338, 140));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!form.windowIcon().isNull());
    QCOMPARE(form.pages->count(), 2);
    QCOMPARE(form.pages->tabText(0), QString::fromUtf8("Влажность"));
    QCOMPARE(form.pages->tabText(1), QString::fromUtf8("Точка росы"));
    QCOMPARE(form.pages->currentWidget(), form.psychrometerPage);
    QCOMPARE(form.dryBulbEdit->maxLength(), 5);
    QCOMPARE(form.pressureEdit->maxLength(), 6);
    QCOMPARE(form.airPressureEdit->maxLength(), 6);
    QVERIFY(form.aspiratedButton->isChecked());
    QVERIFY(!form.iceBox->isEnabled());
    QVERIFY(!form.iceBox->isChecked());
    QVERIFY(!form.airPressureEdit->isVisibleTo(form.dewPointPage));
    QCOMPARE(form.viewButton->focusPolicy(), Qt::NoFocus);
    QVERIFY(form.viewButton->isCheckable());
    // The background of the result labels and of the window.
    QCOMPARE(form.humidityResult->palette().color(QPalette::Window), QColor(163, 205, 172));
    QVERIFY(form.humidityResult->autoFillBackground());
    QCOMPARE(form.palette().color(QPalette::Window), QColor(165, 203, 202));
    for (calc::Field field : calc::kAllFields) {
        QCOMPARE(form.fieldOf(form.fieldEdit(field)), field);
    }
    QCOMPARE(form.fieldOf(form.copyButton), std::nullopt);
}

void WindowLayoutTest::tabWalksTheFieldsOfThePageInViewThenTheButtons_data() {
    QTest::addColumn<bool>("dewPointPage");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Влажность") << false
                               << QStringList{"WetEdit", "PEdit",   "rbnBigVnt", "bnCalc",
                                              "bnCopy",  "bnAbout", "bnExit",    "DryEdit"};
    QTest::newRow("Точка росы") << true
                                << QStringList{"RelHumEdit", "DewPointEdit", "DewPointDeprEdit",
                                               "bnCalc",     "bnCopy",       "bnAbout",
                                               "bnExit",     "TAirEdit"};
}

void WindowLayoutTest::tabWalksTheFieldsOfThePageInViewThenTheButtons() {
    QFETCH(bool, dewPointPage);
    QFETCH(QStringList, expected);
    settings::Settings stored;
    stored.dewPointPageLast = dewPointPage;
    auto form = ShownForm(stored);
    QCOMPARE(QApplication::focusWidget(),
             dewPointPage ? form->airTemperatureEdit : form->dryBulbEdit);
    QCOMPARE(TabWalk(form.get(), expected.size()), expected);
}

void WindowLayoutTest::hoveringShowsTheControlsHintOrTheNearestEnclosingOne_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    const QString humidityPage =
        QString::fromUtf8("Расчет относительной влажности по показаниям психрометра");
    QTest::newRow("a label of the page") << "lbDry" << humidityPage;
    QTest::newRow("the page's frame") << "Bevel2" << humidityPage;
    QTest::newRow("a field") << "DryEdit"
                             << QString::fromUtf8("Введите температуру сухого термометра");
    QTest::newRow("a result") << "lbHUM" << QString::fromUtf8("А здесь должна быть влажность");
    QTest::newRow("the tab row") << "qt_tabwidget_tabbar"
                                 << QString::fromUtf8("Выберите нужную закладку");
    QTest::newRow("a button") << "bnExit" << QString::fromUtf8("До свидания?");
}

void WindowLayoutTest::hoveringShowsTheControlsHintOrTheNearestEnclosingOne() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    auto form = ShownForm();
    auto* widget = form->findChild<QWidget*>(control);
    QVERIFY(widget);
    const QPoint inside(2, 2);
    QHelpEvent event(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &event);
    QTRY_COMPARE(QToolTip::text(), hint);
    QToolTip::hideText();
}

void WindowLayoutTest::altWithAnUnderlinedLetterActsOnlyOnThePageInView_data() {
    QTest::addColumn<bool>("dewPointPage");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("Сухой") << false << QString::fromUtf8("С") << "DryEdit";
    QTest::newRow("Смоченный") << false << QString::fromUtf8("м") << "WetEdit";
    QTest::newRow("Давление") << false << QString::fromUtf8("Д") << "PEdit";
    QTest::newRow("Вентиляция") << false << QString::fromUtf8("В") << "rbnBigVnt";
    QTest::newRow("Сухой from the other page") << true << QString::fromUtf8("С") << "TAirEdit";
}

void WindowLayoutTest::altWithAnUnderlinedLetterActsOnlyOnThePageInView() {
    QFETCH(bool, dewPointPage);
    QFETCH(QString, letter);
    QFETCH(QString, focusAfter);
    settings::Settings stored;
    stored.dewPointPageLast = dewPointPage;
    auto form = ShownForm(stored);
    if (!dewPointPage) {
        form->calculateButton->setFocus();
    }
    const auto key = static_cast<Qt::Key>(letter.toUpper().at(0).unicode());
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, letter, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
}

void WindowLayoutTest::theExpertRowsLieBelowThePageInTheSimpleViewAndAllShowInTheExpertView() {
    settings::Settings stored;
    stored.dewPointPageLast = true;
    auto form = ShownForm(stored);
    const auto bottomInWindow = [&](QWidget* w) {
        return w->mapTo(form.get(), QPoint(0, w->height())).y();
    };
    QVERIFY(bottomInWindow(form->dewPointFrame) <= form->height());
    QVERIFY(
        form->measureCaption(calc::Measure::VapourPressure)->mapTo(form.get(), QPoint(0, 0)).y() >=
        form->height());

    form->SetViewHeight(true);
    QCOMPARE(form->height(), 382);
    QVERIFY2(bottomInWindow(form->measureCaption(calc::Measure::RelativeHumidityOverIce)) <=
                 form->height(),
             qPrintable(QStringLiteral("%1 > %2, page at %3")
                            .arg(bottomInWindow(
                                form->measureCaption(calc::Measure::RelativeHumidityOverIce)))
                            .arg(form->height())
                            .arg(form->dewPointPage->mapTo(form.get(), QPoint(0, 0)).y())));
    QVERIFY(bottomInWindow(form->measureValue(calc::Measure::RelativeHumidityOverIce)) <=
            form->height());
    QVERIFY(form->measureCaption(calc::Measure::RelativeHumidityOverIce)
                ->visibleRegion()
                .boundingRect()
                .height() ==
            form->measureCaption(calc::Measure::RelativeHumidityOverIce)->height());

    form->SetViewHeight(false);
    QCOMPARE(form->height(), 140);

    // The speed button's accelerator works on its page only.
    QSignalSpy clicks(form->viewButton, &QToolButton::clicked);
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                        static_cast<Qt::Key>(QChar(u'В').unicode()), QString::fromUtf8("в"),
                        Qt::AltModifier);
    QTRY_COMPARE(clicks.count(), 1);
}

TUMANIKA_WIDGET_TEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
