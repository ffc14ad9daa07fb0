// The alarm tells only the truth, as the observer types and clicks: the new dry-bulb reading
// waits for its wet bulb (no false alarm between the two readings, no ice ticked by one), a
// refused entry's previous value stays red with its reason, the balloon that says why covers no
// control and lets the click through to the field meant, and Ctrl+A selects a field's text.
// Runs offscreen, under an X server, under Wayland and, with Windows' own window system, under
// Wine (tests/windows).
#include "app/aboutbox.h"
#include "tests/ui/formdriver.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <functional>

using namespace formdriver;

namespace {

// The balloon stays a few seconds; it is looked for this long after it should have gone.
constexpr int kBalloonGoneMs = 9000;
// How often an open box is looked for, in milliseconds.
constexpr int kPollMs = 10;

// Types into the control that has the focus, as the keyboard does: "\t" is Tab, "\n" Enter.
void Keys(const QString& keys) {
    for (const QChar key : keys) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (key == QLatin1Char('\t')) {
            QTest::keyClick(focus, Qt::Key_Tab);
        } else if (key == QLatin1Char('\n')) {
            QTest::keyClick(focus, Qt::Key_Return);
        } else {
            QTest::keyClicks(focus, QString(key));
        }
    }
}

void BackTab(int times) {
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
}

void SelectAll(QWidget* field) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
}

// The station instrument, with the previous observation, 15 and 14, typed and computed; the
// focus on the dry bulb again, its text selected, as Shift+Tab leaves it.
std::unique_ptr<testsupport::TestWindow>
AfterTheMorningReading(const testsupport::TempSettings& file) {
    auto form = OpenSilenced(file, "Ventilation=0\n");
    Keys(QStringLiteral("15\t14\t"));
    BackTab(2);
    return form;
}

// A headless Wayland compositor gives the window no input serial, without which no selection is
// handed over; Qt's clipboard then keeps the text it was given, never freed.
bool ClipboardWorks() {
    return !OnWayland();
}

// What the copy button puts on the clipboard, where the test can read it back (an empty text
// where it cannot, and the button is not pressed there).
QString CopiedByTheButton(const testsupport::TestWindow& form) {
    if (!ClipboardWorks()) {
        return {};
    }
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(form.copyButton, Qt::LeftButton);
    return QGuiApplication::clipboard()->text();
}

QString WhereTheClipboardWorks(const char* line) {
    return ClipboardWorks() ? QString::fromUtf8(line) : QString();
}

bool BalloonShown(const testsupport::TestWindow& form) {
    const QLabel* balloon = Balloon(form);
    return balloon && balloon->isVisible();
}

QString Described(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Description) : QStringLiteral("(no interface)");
}

// The window's controls that lie under the balloon, by name.
QStringList ControlsUnderTheBalloon(const testsupport::TestWindow& form) {
    QStringList under;
    const QRect balloon = Balloon(form)->geometry();
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        const bool input = qobject_cast<const QLineEdit*>(control) ||
                           qobject_cast<const QAbstractButton*>(control);
        if (input && control->isVisible() &&
            balloon.intersects(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()))) {
            under << control->objectName();
        }
    }
    return under;
}

// Runs `check` as soon as a modal box of the program is up, then closes the box.
class ModalBoxWatch {
public:
    explicit ModalBoxWatch(std::function<void()> check) : check_(std::move(check)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                timer_.stop();
                check_();
                seen_ = true;
                box->close();
            }
        });
        timer_.start(kPollMs);
    }
    bool Seen() const { return seen_; }

private:
    std::function<void()> check_;
    QTimer timer_;
    bool seen_ = false;
};

} // namespace

class AlarmTruthTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    void theEveningReadingTypedDryTabWetTabGivesItsHumidityWithoutAnAlarm() {
        testsupport::TempSettings file;
        auto form = AfterTheMorningReading(file);
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 89"));
        const Alarms heard;
        // 13.2 lies below the morning's wet bulb, 14.0: computed alone it would be a reset.
        Keys(QStringLiteral("13.2\t"));
        QCOMPARE(heard.Count(), 0);
        QCOMPARE(form->wetBulbEdit->text(), QStringLiteral("14.0"));
        QCOMPARE(QApplication::focusWidget(), form->wetBulbEdit);
        Keys(QStringLiteral("12.1\t"));
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 87"));
        QCOMPARE(form->dewPointResult->text(), QStringLiteral("11.1"));
        QCOMPARE(TextColor(form->wetBulbEdit), kBlack);
        QCOMPARE(heard.Count(), 0);
        QVERIFY(!BalloonShown(*form));
        QCOMPARE(CopiedByTheButton(*form),
                 WhereTheClipboardWorks("13.2\t12.1\t1000\t\t0.8 м/с\t 87"));
    }

    // Only the dry-bulb reading changed; the wet bulb is passed on unchanged. Whatever way the
    // observer then leaves the tab's fields, that reading is computed before anything else, and
    // its reset sounds as a real slip must.
    void onlyTheDryReadingChangedAndTheWetPassedOnToAButtonSoundsTheReset_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("the calculate button") << "calculate";
        QTest::newRow("the copy button") << "copy";
        QTest::newRow("Enter in the wet bulb") << "Enter";
        QTest::newRow("Tab through the pressure to the ventilation") << "Tab";
        QTest::newRow("the other tab") << "tab";
    }
    void onlyTheDryReadingChangedAndTheWetPassedOnToAButtonSoundsTheReset() {
        QFETCH(QString, way);
        if (way == QLatin1String("copy") && !ClipboardWorks()) {
            QSKIP("the compositor hands no selection over");
        }
        testsupport::TempSettings file;
        auto form = AfterTheMorningReading(file);
        Keys(QStringLiteral("13.2\t"));
        const Alarms heard;
        if (way == QLatin1String("calculate")) {
            QTest::mouseClick(form->calculateButton, Qt::LeftButton);
        } else if (way == QLatin1String("copy")) {
            QCOMPARE(CopiedByTheButton(*form),
                     WhereTheClipboardWorks("13.2\t13.2\t1000\t\t0.8 м/с\t100"));
        } else if (way == QLatin1String("Enter")) {
            Keys(QStringLiteral("\n"));
        } else if (way == QLatin1String("Tab")) {
            Keys(QStringLiteral("\t"));
            QCOMPARE(heard.Count(), 0); // the pressure: still waiting
            Keys(QStringLiteral("\t"));
            QCOMPARE(QApplication::focusWidget(), form->stationButton);
        } else {
            ClickTab(*form, form->dewPointPage);
        }
        QCOMPARE(heard.Count(), 1);
        QCOMPARE(form->wetBulbEdit->text(), QStringLiteral("13.2"));
        QCOMPARE(TextColor(form->wetBulbEdit), kRed);
        QCOMPARE(form->humidityResult->text(), QStringLiteral("100"));
        QCOMPARE(Balloon(*form)->text(),
                 QString::fromUtf8("Смоченный 14.0 выше сухого 13.2: показано насыщение"));
    }

    void aFrostyReadingFromAFreshStartIsComputedOverWaterAsTheToolComputesIt() {
        testsupport::TempSettings file;
        auto form = OpenSilenced(file, "Ventilation=0\n");
        const Alarms heard;
        Keys(QStringLiteral("-5.3\t-6.1\t"));
        // tumanika-calc psychrometer --dry -5.3 --wet -6.1 --ventilation 0.8: 79 %, -8.4.
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 79"));
        QCOMPARE(form->dewPointResult->text(), QStringLiteral("-8.4"));
        QVERIFY(!form->iceBox->isChecked());
        QVERIFY(form->iceBox->isEnabled());
        QCOMPARE(heard.Count(), 0);
    }

    void aRefusedEntryStaysRedWithItsReasonAfterItsBalloonHasGone() {
        testsupport::TempSettings file;
        auto form = OpenSilenced(file, "Ventilation=0\n");
        const QColor designColor = TextColor(form->dryBulbEdit);
        const QString hint = form->dryBulbEdit->toolTip();
        Keys(QStringLiteral("8.4\t5.7\t"));
        BackTab(2);
        const Alarms heard;
        // 7,9 typed as 79: refused when its partner is left.
        Keys(QStringLiteral("79\t6.6\t"));
        QCOMPARE(heard.Count(), 1);
        const QString reason =
            QString::fromUtf8("Сухой: 79.0 — вне диапазона −20…49.9 °C, оставлено 8.4");
        QCOMPARE(BalloonBeside(*form, form->dryBulbEdit), reason);
        QTRY_VERIFY_WITH_TIMEOUT(!BalloonShown(*form), kBalloonGoneMs);
        QCOMPARE(form->dryBulbEdit->text(), QStringLiteral("8.4"));
        QCOMPARE(TextColor(form->dryBulbEdit), kRed);
        QCOMPARE(form->dryBulbEdit->toolTip(), reason);
        QCOMPARE(Described(form->dryBulbEdit), reason);
        // The copied line is what the window shows.
        QCOMPARE(CopiedByTheButton(*form),
                 WhereTheClipboardWorks("8.4\t6.6\t1000\t\t0.8 м/с\t 75"));
        // Typing the reading anew: the field's own colour and hint again.
        Type(form->dryBulbEdit, QStringLiteral("7.9"));
        QCOMPARE(TextColor(form->dryBulbEdit), designColor);
        QCOMPARE(form->dryBulbEdit->toolTip(), hint);
        QCOMPARE(Described(form->dryBulbEdit), hint);
    }

    void aClickOnTheDewPointFieldWhileTheAirTemperaturesBalloonShowsGoesIntoTheDewPointField() {
        testsupport::TempSettings file;
        auto form = OpenSilenced(file, "HumCalc=1\n");
        QCOMPARE(QApplication::focusWidget(), form->airTemperatureEdit);
        SelectAll(form->airTemperatureEdit);
        Keys(QStringLiteral("99\n"));
        QCOMPARE(BalloonBeside(*form, form->airTemperatureEdit),
                 QString::fromUtf8(
                     "Температура воздуха: 99.0 — вне диапазона −90…55 °C, оставлено 20.0"));
        QCOMPARE(ControlsUnderTheBalloon(*form), QStringList());
        QTest::mouseClick(form->dewPointEdit, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->dewPointEdit);
        SelectAll(form->dewPointEdit);
        Keys(QStringLiteral("10\n"));
        QCOMPARE(form->dewPointEdit->text(), QStringLiteral("10.0"));
        QCOMPARE(form->airTemperatureEdit->text(), QStringLiteral("20.0"));
        QCOMPARE(form->relativeHumidityEdit->text(), QStringLiteral("53"));
    }

    // Wherever the window stands, the balloon stands beside it on the screen, over none of its
    // controls, on either tab.
    void theBalloonCoversNoControlWhereverTheWindowStands_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QPointF>("place"); // the window's frame within the screen's room, 0..1
        for (const char* field : {"DryEdit", "TAirEdit"}) {
            const auto row = [field](const char* where, QPointF place) {
                QTest::addRow("%s, window %s", field, where) << QString::fromLatin1(field) << place;
            };
            row("in the middle", {0.5, 0.5});
            row("at the left edge", {0, 0.5});
            row("at the right edge", {1, 0.5});
            row("at the top", {0.5, 0});
            row("at the bottom", {0.5, 1});
            row("in the bottom right corner", {1, 1});
        }
    }
    void theBalloonCoversNoControlWhereverTheWindowStands() {
        QFETCH(QString, field);
        QFETCH(QPointF, place);
        if (OnWayland()) {
            QSKIP("the compositor alone places the windows");
        }
        testsupport::TempSettings file;
        auto form = OpenSilenced(file);
        const QRect room = form->screen()->availableGeometry();
        const QSize frame = form->frameGeometry().size();
        form->move(room.left() + qRound(place.x() * (room.width() - frame.width())),
                   room.top() + qRound(place.y() * (room.height() - frame.height())));
        QTRY_VERIFY(room.contains(form->frameGeometry()));
        QLineEdit* edit = ShowField(*form, field);
        Type(edit, QStringLiteral("99"));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(BalloonBeside(*form, edit)
                    .startsWith(QString::fromUtf8(
                        edit == form->dryBulbEdit ? "Сухой: 99.0" : "Температура воздуха: 99.0")));
        QVERIFY(room.contains(Balloon(*form)->geometry()));
        QCOMPARE(ControlsUnderTheBalloon(*form), QStringList());
    }

    void theBalloonGoesAtOnceWhenTheUserTypesIntoTheFieldItSpeaksOf() {
        testsupport::TempSettings file;
        auto form = OpenSilenced(file);
        Keys(QStringLiteral("75\n"));
        QVERIFY(BalloonShown(*form));
        // Typing elsewhere, and a reading computed without an alarm, leave it.
        Type(form->wetBulbEdit, QStringLiteral("15"));
        QVERIFY(BalloonShown(*form));
        QTest::mouseClick(form->dryBulbEdit, Qt::LeftButton);
        QCOMPARE(form->humidityResult->text(), QStringLiteral(" 59"));
        QVERIFY(BalloonShown(*form));
        Keys(QStringLiteral("1"));
        QVERIFY(!BalloonShown(*form));
    }

    void theBalloonGivesWayToTheAboutBoxAndTheVentilationWarning_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("the About box") << "about";
        QTest::newRow("the ventilation warning") << "ventilation";
    }
    void theBalloonGivesWayToTheAboutBoxAndTheVentilationWarning() {
        QFETCH(QString, box);
        testsupport::TempSettings file;
        auto form = OpenSilenced(file);
        connect(form.get(), &MainWindow::aboutRequested, &app::aboutbox::ShowAboutBox);
        Keys(QStringLiteral("75\n"));
        QVERIFY(BalloonShown(*form));
        bool shownOverTheBox = true;
        const ModalBoxWatch watch([&] { shownOverTheBox = BalloonShown(*form); });
        QWidget* button = box == QLatin1String("about") ? static_cast<QWidget*>(form->aboutButton)
                                                        : form->stationButton;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
        QTRY_VERIFY(watch.Seen());
        QVERIFY(!shownOverTheBox);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()) || OnWayland());
    }

    // Ctrl+A selects the whole text, with no alarm, in every field; what is typed next replaces
    // it. The air temperature selects nothing when it takes the focus by a click.
    void ctrlASelectsAllOfAFieldsTextWithoutAnAlarm_data() {
        QTest::addColumn<QString>("field");
        for (const char* field : {"DryEdit", "WetEdit", "PEdit", "TAirEdit", "DewPointEdit",
                                  "DewPointDeprEdit", "RelHumEdit", "PAirEdit"}) {
            QTest::newRow(field) << QString::fromLatin1(field);
        }
    }
    void ctrlASelectsAllOfAFieldsTextWithoutAnAlarm() {
        QFETCH(QString, field);
        testsupport::TempSettings file;
        auto form = OpenSilenced(file, "Expert=1\n");
        QLineEdit* edit = ShowField(*form, field);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->end(false);
        const Alarms heard;
        SelectAll(edit);
        QCOMPARE(edit->selectedText(), edit->text());
        QCOMPARE(heard.Count(), 0);
        QVERIFY(!BalloonShown(*form));
        Keys(QStringLiteral("5"));
        QCOMPARE(edit->text(), QStringLiteral("5"));
    }
};

TUMANIKA_WIDGET_TEST_MAIN(AlarmTruthTest)
#include "alarm_truth_test.moc"
