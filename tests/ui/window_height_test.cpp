// The window's outer heights at several screen resolutions, and the client heights they leave.
#include "ui/window_height.h"

#include <QTest>

class WindowHeightTest : public QObject {
    Q_OBJECT

private slots:
    void heightsFollowTheScreensResolution_data() {
        QTest::addColumn<double>("pixelsPerInch");
        QTest::addColumn<int>("simple");
        QTest::addColumn<int>("expert");
        QTest::addColumn<int>("simpleClient");
        QTest::newRow("96") << 96.0 << 162 << 404 << 140;
        QTest::newRow("100: 168.75 is cut, 420.83 rounds up") << 100.0 << 168 << 421 << 146;
        QTest::newRow("120: a half is cut, 505 exact") << 120.0 << 202 << 505 << 175;
        QTest::newRow("144") << 144.0 << 243 << 606 << 210;
    }

    void heightsFollowTheScreensResolution() {
        QFETCH(double, pixelsPerInch);
        QFETCH(int, simple);
        QFETCH(int, expert);
        QFETCH(int, simpleClient);
        QCOMPARE(ui::windowheight::SimpleViewOuterHeight(pixelsPerInch), simple);
        QCOMPARE(ui::windowheight::ExpertViewOuterHeight(pixelsPerInch), expert);
        QCOMPARE(ui::windowheight::ClientHeight(simple, pixelsPerInch), simpleClient);
    }

    void anExpertHeightExactlyHalfwayGoesToTheEvenPixel() {
        // 404 * P / 96 is k + 0.5 for P = 96 * (2k + 1) / 808; 0.5 and 1.5 show the rule.
        QCOMPARE(ui::windowheight::ExpertViewOuterHeight(96.0 * 0.5 / 404), 0);
        QCOMPARE(ui::windowheight::ExpertViewOuterHeight(96.0 * 1.5 / 404), 2);
        QCOMPARE(ui::windowheight::ExpertViewOuterHeight(96.0 * 2.5 / 404), 2);
    }
};

QTEST_APPLESS_MAIN(WindowHeightTest)
#include "window_height_test.moc"
