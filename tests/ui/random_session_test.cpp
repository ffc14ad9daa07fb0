// A long random session on the main window: thousands of user actions chosen by a seeded
// generator (typing, pasting, leaving fields, changing pages, the ice box, the ventilation, the
// view, copying), with every invariant a user relies on checked after each of them.
//
//   TUMANIKA_SESSION_SEED=<n>        the generator's seed (default kDefaultSeed)
//   TUMANIKA_SESSION_ACTIONS=<n>     actions per session (default kDefaultActions)
//   TUMANIKA_SESSION_KEEP_GOING=1    go on after a breach and count the breaches of each rule
//
// A breach is reported with the seed, the number of the action and the actions just before it,
// enough to replay it by hand.
#include "physics/wetbulb.h"
#include "settings/settings.h"
#include "tests/support/mainwindow.h"
#include "tests/ui/session_actions.h"
#include "tests/ui/session_invariants.h"
#include "ui/app_title.h"

#include <QElapsedTimer>
#include <QMap>
#include <deque>
#include <memory>

namespace {

constexpr std::uint32_t kDefaultSeed = 20261215;
// Enough to pass through every state of the window many times and keep the suite fast.
constexpr long kDefaultActions = 3000;
// How many actions before a breach are shown.
constexpr std::size_t kRecentActions = 12;
constexpr int kMillisecondsPerSecond = 1000;

long EnvironmentNumber(const char* name, long fallback) {
    bool ok = false;
    const long value = qEnvironmentVariable(name).toLong(&ok);
    return ok ? value : fallback;
}

// The offscreen platform warns at every change of the window's fixed size, which the view does
// thousands of times in a session; the warning says nothing about the program.
QtMessageHandler previousHandler = nullptr;

void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (!message.contains(QLatin1String("does not support propagateSizeHints"))) {
        previousHandler(type, context, message);
    }
}

struct Breaches {
    QMap<QString, long> count; // by rule
    QStringList firstReports;
};

QString Report(std::uint32_t seed, long action, const std::deque<QString>& recent,
               const session::Violations& violations) {
    QString text = QStringLiteral("seed %1, action %2:\n").arg(seed).arg(action);
    for (const session::Violation& violation : violations) {
        text += QStringLiteral("  BROKEN %1: %2\n").arg(violation.invariant, violation.detail);
    }
    text += QStringLiteral("  after these actions:\n");
    long number = action - static_cast<long>(recent.size()) + 1;
    for (const QString& description : recent) {
        text += QStringLiteral("    %1. %2\n").arg(number++).arg(description);
    }
    return text;
}

} // namespace

class RandomSessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { previousHandler = qInstallMessageHandler(DropSizeHintWarnings); }
    void cleanup() { QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList()); }

    void everyActionKeepsWhatTheUserReliesOn_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("silent alarm") << QByteArray("[Opts]\nSpeaker=0\nBeep=0\n");
        QTest::newRow("desktop beep (no settings file)") << QByteArray();
        QTest::newRow("expert view and station instrument at start")
            << QByteArray("[AutoSave]\nExpert=1\nVentilation=0\n[Opts]\nSpeaker=0\nBeep=0\n");
    }

    void everyActionKeepsWhatTheUserReliesOn() {
        QFETCH(QByteArray, ini);
        const auto seed =
            static_cast<std::uint32_t>(EnvironmentNumber("TUMANIKA_SESSION_SEED", kDefaultSeed));
        const long actionCount = EnvironmentNumber("TUMANIKA_SESSION_ACTIONS", kDefaultActions);
        const bool keepGoing = EnvironmentNumber("TUMANIKA_SESSION_KEEP_GOING", 0) != 0;

        testsupport::TempSettings file;
        if (!ini.isEmpty()) {
            file.Write(ini);
        }
        auto form = testsupport::OpenMainWindow(file);
        session::Invariants invariants(*form);
        session::Actions actions(*form, seed);
        Breaches breaches;
        std::deque<QString> recent;

        const session::Violations atStart = invariants.AfterAction();
        QVERIFY2(atStart.isEmpty(), qPrintable(Report(seed, 0, recent, atStart)));

        QElapsedTimer clock;
        clock.start();
        long done = 0;
        for (long action = 1; action <= actionCount; ++action) {
            invariants.BeforeAction();
            session::ActionOutcome outcome = actions.Perform();
            outcome.violations.append(invariants.AfterAction());
            ++done;
            recent.push_back(outcome.description);
            if (recent.size() > kRecentActions) {
                recent.pop_front();
            }
            if (outcome.violations.isEmpty()) {
                continue;
            }
            bool newRule = false;
            for (const session::Violation& violation : outcome.violations) {
                newRule = breaches.count[violation.invariant]++ == 0 || newRule;
            }
            if (newRule) {
                breaches.firstReports << Report(seed, action, recent, outcome.violations);
            }
            if (!keepGoing) {
                break;
            }
        }
        const double seconds = static_cast<double>(clock.elapsed()) / kMillisecondsPerSecond;

        qInfo("%ld actions, seed %u, %.2f s, %.0f actions per second", done, seed, seconds,
              seconds > 0 ? static_cast<double>(done) / seconds : 0.0);
        qInfo("actions: %s", qPrintable(actions.Tally()));
        qInfo("seen: %s", qPrintable(invariants.Observations()));
        for (auto rule = breaches.count.cbegin(); rule != breaches.count.cend(); ++rule) {
            qWarning("broken %ld times: %s", rule.value(), qPrintable(rule.key()));
        }
        for (const QString& report : breaches.firstReports) {
            qWarning("%s", qPrintable(report));
        }
        QVERIFY2(breaches.count.isEmpty(), "an invariant was broken (see the reports above)");
    }
};

TUMANIKA_WIDGET_TEST_MAIN(RandomSessionTest)
#include "random_session_test.moc"
