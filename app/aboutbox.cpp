#include "app/aboutbox.h"

#include "ui/identity.h"
#include "ui/resources/resources.h"
#include "ui/window_style.h"
#include "version.h"

#include <QDesktopServices>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>
#include <algorithm>

namespace {

constexpr const char* kTagProperty = "Tag";
constexpr const char* kMailScheme = "mailto:";

// Client area, pixels at 96 pixels per inch.
constexpr int kClientWidth = 303;
constexpr int kClientHeight = 119;

// Character heights, pixels at 96 pixels per inch.
constexpr int kBoxFontPx = 11;
constexpr int kLinkFontPx = 12;
constexpr int kReturnFontPx = 15;
constexpr int kMakerFontPx = 16;

const QColor kBrown{152, 105, 53};
const QColor kCream{248, 231, 216};
const QColor kDarkRed{64, 0, 0};
const QColor kLinkBlue{0, 0, 255};

LinkOpener& Opener() {
    static LinkOpener opener;
    return opener;
}

void Colour(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

QString TextOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A centred label as the layout places it; when its text needs more room it grows to both
// sides, keeping its centre.
QLabel* CentredLabel(QWidget* parent, const char* name, const QRect& box, const QString& text,
                     const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    const int width = std::max(box.width(), label->sizeHint().width());
    label->setGeometry(box.center().x() + 1 - (width + 1) / 2, box.top(), width, box.height());
    return label;
}

} // namespace

void SetLinkOpener(LinkOpener opener) {
    Opener() = std::move(opener);
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    InitTumanikaResources();
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QString::fromUtf8(identity::kProgramTitle) + QString::fromUtf8(", вер.") +
                   QStringLiteral(TUMANIKA_VERSION_SHORT));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(QIcon(QStringLiteral(":/tumanika/icon.xpm")));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(windowstyle::Font(kBoxFontPx));
    Colour(this, QPalette::Window, kBrown);
    setAutoFillBackground(true);

    BuildPicturePanel();
    BuildAddressPanel();
}

void AboutBox::BuildPicturePanel() {
    picturePanel = new QFrame(this);
    picturePanel->setObjectName(QStringLiteral("Panel2"));
    picturePanel->setGeometry(0, 0, 111, kClientHeight);
    picturePanel->setFont(windowstyle::Font(kReturnFontPx, false, true));
    Colour(picturePanel, QPalette::Window, kBrown);
    Colour(picturePanel, QPalette::WindowText, kCream);
    picturePanel->setAutoFillBackground(true);

    picture = new QLabel(picturePanel);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(7, 0, 92, 105);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QPixmap(QStringLiteral(":/tumanika/aboutpic.xpm")));

    returnLabel = new QLabel(QString::fromUtf8("Возврат"), picturePanel);
    returnLabel->setObjectName(QStringLiteral("Label2"));
    returnLabel->setGeometry(0, 103, 111, 16);
    returnLabel->setAlignment(Qt::AlignCenter);
    returnLabel->setCursor(Qt::PointingHandCursor);
}

void AboutBox::BuildAddressPanel() {
    addressPanel = new QFrame(this);
    addressPanel->setObjectName(QStringLiteral("Panel1"));
    addressPanel->setGeometry(104, 0, 199, kClientHeight);
    // A raised outer edge with a lowered inner one.
    addressPanel->setFrameStyle(QFrame::Box | QFrame::Raised);
    Colour(addressPanel, QPalette::Window, kCream);
    addressPanel->setAutoFillBackground(true);
    addressPanel->setToolTip(QString::fromUtf8("Наши координаты"));

    // Not shown: the product's name is the box's caption.
    productName = new QLabel(addressPanel);
    productName->setObjectName(QStringLiteral("ProductName"));
    productName->setGeometry(0, 0, 0, 0);

    makerLabel = new QLabel(QString::fromUtf8(" " TUMANIKA_PUBLISHER), addressPanel);
    makerLabel->setObjectName(QStringLiteral("Label1"));
    makerLabel->setGeometry(38, 26, 123, 40);
    makerLabel->setFont(windowstyle::Font(kMakerFontPx, true));
    Colour(makerLabel, QPalette::WindowText, kDarkRed);
    makerLabel->setAlignment(Qt::AlignCenter);
    makerLabel->setWordWrap(true);

    const QFont linkFont = windowstyle::Font(kLinkFontPx, false, true);
    webLink = CentredLabel(addressPanel, "lbWebLink", {40, 76, 118, 13}, TextOf(LinkTargets[4]),
                           linkFont);
    webLink->setToolTip(QString::fromUtf8("Зеркало домашней страницы"));
    webLink->setProperty(kTagProperty, 4);

    QString mail = TextOf(LinkTargets[2]);
    mail.remove(0, static_cast<qsizetype>(std::char_traits<char>::length(kMailScheme)));
    mailLink = CentredLabel(addressPanel, "lbMailLink", {59, 97, 87, 13}, mail, linkFont);
    mailLink->setToolTip(QStringLiteral("e-mail"));
    mailLink->setProperty(kTagProperty, 2);

    for (QLabel* link : {webLink, mailLink}) {
        Colour(link, QPalette::WindowText, kLinkBlue);
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
}

void AboutBox::CloseBox() {
    close();
}

void AboutBox::OpenLink(QLabel* sender) {
    const int index = sender->property(kTagProperty).toInt();
    if (index < kFirstLinkTarget || index > kLastLinkTarget) {
        return;
    }
    const QUrl address(TextOf(LinkTargets[static_cast<std::size_t>(index)]));
    if (Opener()) {
        Opener()(address);
    } else {
        QDesktopServices::openUrl(address);
    }
    close();
}

void AboutBox::CloseOnTypedKey(const QString& /*key*/) {
    close();
}

void AboutBox::mouseReleaseEvent(QMouseEvent* event) {
    // A click anywhere that is not a link: the picture, the texts, "Возврат", the panels.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        CloseBox();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    // Only keys that type a character close the box; arrows, function keys and modifiers alone
    // do not.
    if (!event->text().isEmpty()) {
        CloseOnTypedKey(event->text());
        return;
    }
    event->ignore();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* label = qobject_cast<QLabel*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (label && mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint())) {
            OpenLink(label);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowAboutBox() {
    AboutBox box;
    box.exec();
}
