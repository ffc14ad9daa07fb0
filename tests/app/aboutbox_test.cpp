// The About box: what closes it, what its links hand to the desktop, and aboutButton's modal box.
#include "app/aboutbox.h"
#include "physics/wetbulb.h"
#include "settings/settings.h"
#include "tests/support/mainwindow.h"
#include "tests/support/widgettest.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

std::unique_ptr<AboutBox> ShownBox() {
    auto box = std::make_unique<AboutBox>();
    box->show();
    box->activateWindow();
    if (!QTest::qWaitForWindowActive(box.get())) {
        qWarning("the About box did not become active");
    }
    return box;
}

// A control of the box, found by its object name as the desktop's tools find it.
template <typename Control = QLabel> Control* Named(const QWidget& box, const char* name) {
    return box.findChild<Control*>(QString::fromLatin1(name));
}

} // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

    QList<QUrl> opened_;

private slots:
    void init() {
        opened_.clear();
        app::aboutbox::SetLinkOpener([this](const QUrl& url) { opened_.append(url); });
    }
    void cleanup() {
        app::aboutbox::SetLinkOpener({});
        QCOMPARE(testsupport::Watchdog().TakeClosed(), QStringList());
    }

    void theBoxShowsTitleMakerAndLinks() {
        AboutBox box;
        QCOMPARE(box.windowTitle(), QString::fromUtf8("Туманика, вер.2.2"));
        QCOMPARE(box.size(), QSize(303, 119));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        QLabel* const webLink = Named(box, "lbWebLink");
        QLabel* const mailLink = Named(box, "lbMailLink");
        QLabel* const returnLabel = Named(box, "Label2");
        QWidget* const addressPanel = Named<QWidget>(box, "Panel1");
        const QLabel* const picture = Named(box, "Image1");
        QCOMPARE(Named(box, "Label1")->text(), QString::fromUtf8(" ФГУП ТОРВЕЛ Вирсана"));
        QCOMPARE(returnLabel->text(), QString::fromUtf8("Возврат"));
        QCOMPARE(webLink->text(), QStringLiteral("https://example.org/"));
        QCOMPARE(mailLink->text(), QStringLiteral("tumanika@example.org"));
        QCOMPARE(webLink->toolTip(), QString::fromUtf8("Зеркало домашней страницы"));
        QCOMPARE(mailLink->toolTip(), QStringLiteral("e-mail"));
        QCOMPARE(addressPanel->toolTip(), QString::fromUtf8("Наши координаты"));
        QCOMPARE(box.palette().color(QPalette::Window), QColor(152, 105, 53));
        QCOMPARE(addressPanel->palette().color(QPalette::Window), QColor(248, 231, 216));
        QVERIFY(!picture->pixmap().isNull());
        QCOMPARE(picture->pixmap().size(), QSize(76, 104));
        for (QLabel* link : {webLink, mailLink, returnLabel}) {
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY2(link->sizeHint().width() <= link->width(), qPrintable(link->objectName()));
        }
        QVERIFY(box.isModal());
    }

    void aClickAnywhereButALinkClosesTheBox_data() {
        QTest::addColumn<QString>("control");
        for (const char* name : {"Image1", "Label2", "Label1", "Panel1", "Panel2"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }

    void aClickAnywhereButALinkClosesTheBox() {
        QFETCH(QString, control);
        auto box = ShownBox();
        auto* widget = box->findChild<QWidget*>(control);
        QVERIFY(widget);
        // A spot of the control that no later control covers.
        const QPoint spot = control == "Panel2" ? QPoint(3, 3) : QPoint(widget->width() - 3, 3);
        QTest::mouseClick(widget, Qt::LeftButton, {}, spot);
        QTRY_VERIFY(!box->isVisible());
        QVERIFY(opened_.isEmpty());
    }

    void aKeyThatTypesACharacterClosesTheBoxOthersDoNot_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("a letter") << int(Qt::Key_A) << true;
        QTest::newRow("a digit") << int(Qt::Key_7) << true;
        QTest::newRow("space") << int(Qt::Key_Space) << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
        QTest::newRow("an arrow") << int(Qt::Key_Left) << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << false;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << false;
    }

    void aKeyThatTypesACharacterClosesTheBoxOthersDoNot() {
        QFETCH(int, key);
        QFETCH(bool, closes);
        auto box = ShownBox();
        QTest::keyClick(box.get(), static_cast<Qt::Key>(key));
        QApplication::processEvents();
        QCOMPARE(box->isVisible(), !closes);
    }

    void aLinkHandsItsOwnAddressToTheDesktopAndClosesTheBox_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QUrl>("address");
        QTest::newRow("web") << "lbWebLink" << QUrl(QStringLiteral("https://example.org/"));
        QTest::newRow("mail") << "lbMailLink"
                              << QUrl(QStringLiteral("mailto:tumanika@example.org"));
    }

    void aLinkHandsItsOwnAddressToTheDesktopAndClosesTheBox() {
        QFETCH(QString, link);
        QFETCH(QUrl, address);
        auto box = ShownBox();
        auto* label = box->findChild<QLabel*>(link);
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        QTRY_VERIFY(!box->isVisible());
        QCOMPARE(opened_, QList<QUrl>{address});
    }

    void theAboutButtonShowsTheBoxModallyAndDestroysItAfterwards() {
        testsupport::TestWindow form{settings::Settings{}};
        QObject::connect(&form, &MainWindow::aboutRequested, &app::aboutbox::ShowAboutBox);
        form.show();
        QString caption;
        bool modal = false;
        QTimer::singleShot(0, &form, [&] {
            auto* box = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            modal = true;
            QTest::keyClick(box, Qt::Key_Space);
        });
        QTest::mouseClick(form.aboutButton, Qt::LeftButton);
        QCOMPARE(caption, QString::fromUtf8("Туманика, вер.2.2"));
        QVERIFY(modal);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            QVERIFY(!qobject_cast<AboutBox*>(w));
        }
    }
};

TUMANIKA_WIDGET_TEST_MAIN(AboutBoxTest)
#include "aboutbox_test.moc"
