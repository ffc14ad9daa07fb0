// The expert view and the choice of page: the view button, the window's height, the humidity's
// decimal, start-up in the expert view, and a field being edited when the page changes.
#include "tests/ui/formdriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

using namespace formdriver;

namespace {

// The client heights of the two views at 96 pixels per inch: the outer heights 162 and 404 less
// the frame of 22 pixels that they include.
constexpr int kSimpleClientHeight = 140;
constexpr int kExpertClientHeight = 382;

enum class PageChange { TabClick, CtrlTab, CtrlShiftTab };

void ChangePage(testsupport::TestWindow& form, PageChange how, QWidget* to) {
    QWidget* focused = QApplication::focusWidget();
    switch (how) {
    case PageChange::TabClick:
        ClickTab(form, to);
        break;
    case PageChange::CtrlTab:
        QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
        break;
    case PageChange::CtrlShiftTab:
        QTest::keyClick(focused, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(PageChange)

class ViewTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    void theViewButtonSwitchesHeightPressureFieldAndHumidityDecimal() {
        testsupport::TempSettings file;
        auto form = Open(file, "HumCalc=1\n");
        QCOMPARE(form->height(), kSimpleClientHeight);
        QVERIFY(!form->airPressureEdit->isVisible());

        ClickView(*form);
        QVERIFY(form->currentSettings().expertView);
        QCOMPARE(form->height(), kExpertClientHeight);
        QVERIFY(form->airPressureEdit->isVisible());
        QVERIFY(form->airPressureCaption->isVisible());
        QVERIFY(form->viewButton->isChecked());
        QCOMPARE(form->relativeHumidityEdit->text(), QStringLiteral("100.0"));
        // Switching on with nothing changed fills every measure.
        QCOMPARE(form->measureValue(calc::Measure::VapourPressure)->text(),
                 QStringLiteral("23.37 "));
        QCOMPARE(form->measureValue(calc::Measure::SaturationPressureOverIce)->text(),
                 QStringLiteral("XXXX"));
        QCOMPARE(QApplication::focusWidget(), form->airTemperatureEdit);

        ClickView(*form);
        QVERIFY(!form->currentSettings().expertView);
        QCOMPARE(form->height(), kSimpleClientHeight);
        QVERIFY(!form->airPressureEdit->isVisible());
        QVERIFY(!form->airPressureCaption->isVisible());
        QVERIFY(!form->viewButton->isChecked());
        QCOMPARE(form->relativeHumidityEdit->text(), QStringLiteral("100"));
        QCOMPARE(QApplication::focusWidget(), form->airTemperatureEdit);
    }

    void theSimpleViewRoundsTheHumidityAndTheExpertViewRecomputesIt() {
        testsupport::TempSettings file;
        auto form = Open(file, "Expert=1\n");
        TypeAndTab(form->relativeHumidityEdit, "55.4");
        QCOMPARE(form->dewPointEdit->text(), QStringLiteral("10.8"));
        ClickView(*form);
        QCOMPARE(form->relativeHumidityEdit->text(), QStringLiteral("55"));
        // Back in the expert view the humidity comes from the air temperature and the dew point.
        ClickView(*form);
        QCOMPARE(form->relativeHumidityEdit->text(), QStringLiteral("55.4"));
        QCOMPARE(form->dewPointEdit->text(), QStringLiteral("10.8"));
    }

    void aBadEntryPendingWhenTheViewChangesIsRestoredWithTheAlarm_data() {
        QTest::addColumn<bool>("expert");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("restored");
        QTest::newRow("air pressure, to the simple view") << true << "PAirEdit"
                                                          << "-5"
                                                          << "1000.0";
        QTest::newRow("air temperature, to the expert view") << false << "TAirEdit"
                                                             << "99"
                                                             << "20.0";
    }

    void aBadEntryPendingWhenTheViewChangesIsRestoredWithTheAlarm() {
        QFETCH(bool, expert);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, restored);
        testsupport::TempSettings file;
        auto form = Open(file, expert ? "Expert=1\n" : "HumCalc=1\n");
        auto* edit = form->findChild<QLineEdit*>(field);
        Type(edit, typed);
        const Alarms heard;
        ClickView(*form);
        QCOMPARE(edit->text(), restored);
        QCOMPARE(heard.Count(), 1);
        QCOMPARE(form->currentSettings().expertView, !expert);
        QCOMPARE(QApplication::focusWidget(), form->airTemperatureEdit);
    }

    void startingInTheExpertViewComputesTheDewPointPage() {
        testsupport::TempSettings file;
        auto form = Open(file, "Expert=1\n");
        QCOMPARE(form->pages->currentWidget(), form->dewPointPage);
        QCOMPARE(form->height(), kExpertClientHeight);
        QVERIFY(form->viewButton->isChecked());
        QVERIFY(form->airPressureEdit->isVisible());
        QCOMPARE(form->airTemperatureEdit->text(), QStringLiteral("20.0"));
        QCOMPARE(form->relativeHumidityEdit->text(), QStringLiteral("100.0"));
        QCOMPARE(form->measureValue(calc::Measure::SpecificHumidity)->text(),
                 QStringLiteral("14.67 "));
        QCOMPARE(form->measureValue(calc::Measure::FrostPoint)->text(), QStringLiteral("XXXX"));
        QCOMPARE(QApplication::focusWidget(), form->airTemperatureEdit);
    }

    void aChangedFieldIsComputedOnItsOwnPageWhenThePageChanges_data() {
        QTest::addColumn<PageChange>("how");
        QTest::newRow("a click on the tab") << PageChange::TabClick;
        QTest::newRow("Ctrl+Tab") << PageChange::CtrlTab;
        QTest::newRow("Ctrl+Shift+Tab") << PageChange::CtrlShiftTab;
    }

    void aChangedFieldIsComputedOnItsOwnPageWhenThePageChanges() {
        QFETCH(PageChange, how);
        testsupport::TempSettings file;
        auto form = Open(file);
        Type(form->wetBulbEdit, "15");
        ChangePage(*form, how, form->dewPointPage);
        QCOMPARE(form->pages->currentWidget(), form->dewPointPage);
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 59"));
        QCOMPARE(form->relativeHumidityEdit->text(), QStringLiteral("59"));
        QCOMPARE(QApplication::focusWidget(), form->airTemperatureEdit);
        QVERIFY(form->currentSettings().dewPointPageLast);

        Type(form->relativeHumidityEdit, "50");
        ChangePage(*form, how, form->psychrometerPage);
        QCOMPARE(form->pages->currentWidget(), form->psychrometerPage);
        QCOMPARE(form->dewPointEdit->text(), QStringLiteral("9.3"));
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 59"));
        QCOMPARE(form->wetBulbEdit->text(), QStringLiteral("15.0"));
        QCOMPARE(QApplication::focusWidget(), form->dryBulbEdit);
        QVERIFY(!form->currentSettings().dewPointPageLast);
    }

    // At start-up in the expert view the air temperature counts as changed; after a trip to the
    // other page and back, a humidity typed must still drive the conversion.
    void aHumidityTypedAfterChangingPagesDrivesTheConversion() {
        testsupport::TempSettings file;
        auto form = Open(file, "Expert=1\n");
        ClickTab(*form, form->psychrometerPage);
        ClickTab(*form, form->dewPointPage);
        TypeAndTab(form->relativeHumidityEdit, "50");
        QCOMPARE(form->relativeHumidityEdit->text(), QStringLiteral("50.0"));
        QCOMPARE(form->dewPointEdit->text(), QStringLiteral("9.3"));
    }

    void theMouseWheelOverTheTabsDoesNotChangeThePage() {
        testsupport::TempSettings file;
        auto form = Open(file);
        QWidget* bar = form->pages->tabBar();
        const QPoint inside(bar->width() / 2, bar->height() / 2);
        const int notch = -120; // one notch towards the user
        QWheelEvent wheel(inside, bar->mapToGlobal(inside), QPoint(), QPoint(0, notch),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        QCOMPARE(form->pages->currentWidget(), form->psychrometerPage);
        QVERIFY(!form->currentSettings().dewPointPageLast);
    }
};

TUMANIKA_WIDGET_TEST_MAIN(ViewTest)
#include "view_test.moc"
