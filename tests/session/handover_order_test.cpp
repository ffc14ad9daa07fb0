// The humidity tab hands its air temperature and humidity to the dew-point tab, whose pass keeps
// its order test: a dew point above the new air temperature resets the tab to saturation,
// without the alarm. The hand-over derives the dew point from the humidity instead.
#include "physics/wetbulb.h"
#include "tests/support/widgettest.h"
#include "ui/alarm.h"
#include "ui/mnform.h"
#include "ui/settings.h"
#include "ui/zorvaform.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

namespace {

std::unique_ptr<TZorvaForm> OpenSilent(const testsupport::TempSettings& file) {
    file.Write("[Opts]\nSpeaker=0\nBeep=0\n");
    settings::SetDefaults();
    physics::Ventilation = 1;
    mnform::LoadSettings(file.Path());
    auto form = std::make_unique<TZorvaForm>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the window did not become active");
    }
    return form;
}

void ClickTab(TZorvaForm& form, QWidget* page) {
    QTabBar* bar = form.PageControl->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->tabRect(form.PageControl->indexOf(page)).center());
}

// Clicks into the field, selects its text as a drag of the mouse would, types over it, and
// leaves it with Tab.
void TypeAndTab(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

} // namespace

class HandOverOrderTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    void aDryBulbBelowTheFormerDewPointResetsTheDewPointTabToSaturation() {
        testsupport::TempSettings file;
        auto form = OpenSilent(file);

        // The dew-point tab at 30 degC with a dew point of 25.
        ClickTab(*form, form->tsHum);
        TypeAndTab(form->TAirEdit, QStringLiteral("30"));
        TypeAndTab(form->DewPointEdit, QStringLiteral("25"));
        QCOMPARE(form->DewPointEdit->text(), QStringLiteral("25.0"));

        // 20.0 and 15.0 on the humidity tab: 59 %, handed over with 20 degC, below 25.
        ClickTab(*form, form->tsAsp);
        const auto alarmsBefore = AlarmCount();
        TypeAndTab(form->WetEdit, QStringLiteral("15"));
        QCOMPARE(form->lbHUM->text(), QStringLiteral(" 59"));
        QCOMPARE(AlarmCount(), alarmsBefore);
        QCOMPARE(form->TAirEdit->text(), QStringLiteral("20"));

        QEXPECT_FAIL("",
                     "the hand-over skips the order test (the FFromHumTab exception in "
                     "CalcDewPoint) and shows 59 with its dew point 11.8",
                     Abort);
        QCOMPARE(form->RelHumEdit->text(), QStringLiteral("100"));
        QCOMPARE(form->DewPointEdit->text(), QStringLiteral("20.0"));
        QCOMPARE(form->DewPointDeprEdit->text(), QStringLiteral("0.0"));
    }
};

TUMANIKA_WIDGET_TEST_MAIN(HandOverOrderTest)
#include "handover_order_test.moc"
