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

constexpr std::string_view kMailScheme = "mailto:";
static_assert(app::aboutbox::kMail.starts_with(kMailScheme));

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

app::aboutbox::LinkOpener& Opener() {
    static app::aboutbox::LinkOpener opener;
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

namespace app::aboutbox {

void SetLinkOpener(LinkOpener opener) {
    Opener() = std::move(opener);
}

void ShowAboutBox() {
    AboutBox box;
    box.exec();
}

} // namespace app::aboutbox

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    ui::InitTumanikaResources();
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QString::fromUtf8(ui::identity::kProgramTitle) + QString::fromUtf8(", вер.") +
                   QStringLiteral(TUMANIKA_VERSION_SHORT));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(QIcon(QStringLiteral(":/tumanika/icon.xpm")));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(ui::windowstyle::Font(kBoxFontPx));
    Colour(this, QPalette::Window, kBrown);
    setAutoFillBackground(true);

    BuildPicturePanel();
    BuildAddressPanel();
}

void AboutBox::BuildPicturePanel() {
    picturePanel_ = new QFrame(this);
    picturePanel_->setObjectName(QStringLiteral("Panel2"));
    picturePanel_->setGeometry(0, 0, 111, kClientHeight);
    picturePanel_->setFont(ui::windowstyle::Font(kReturnFontPx, false, true));
    Colour(picturePanel_, QPalette::Window, kBrown);
    Colour(picturePanel_, QPalette::WindowText, kCream);
    picturePanel_->setAutoFillBackground(true);

    picture_ = new QLabel(picturePanel_);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setGeometry(7, 0, 92, 105);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setPixmap(QPixmap(QStringLiteral(":/tumanika/aboutpic.xpm")));

    returnLabel_ = new QLabel(QString::fromUtf8("Возврат"), picturePanel_);
    returnLabel_->setObjectName(QStringLiteral("Label2"));
    returnLabel_->setGeometry(0, 103, 111, 16);
    returnLabel_->setAlignment(Qt::AlignCenter);
    returnLabel_->setCursor(Qt::PointingHandCursor);
}

void AboutBox::BuildAddressPanel() {
    addressPanel_ = new QFrame(this);
    addressPanel_->setObjectName(QStringLiteral("Panel1"));
    addressPanel_->setGeometry(104, 0, 199, kClientHeight);
    // A raised outer edge with a lowered inner one.
    addressPanel_->setFrameStyle(QFrame::Box | QFrame::Raised);
    Colour(addressPanel_, QPalette::Window, kCream);
    addressPanel_->setAutoFillBackground(true);
    addressPanel_->setToolTip(QString::fromUtf8("Наши координаты"));

    // Not shown: the product's name is the box's caption.
    productName_ = new QLabel(addressPanel_);
    productName_->setObjectName(QStringLiteral("ProductName"));
    productName_->setGeometry(0, 0, 0, 0);

    makerLabel_ = new QLabel(QString::fromUtf8(" " TUMANIKA_PUBLISHER), addressPanel_);
    makerLabel_->setObjectName(QStringLiteral("Label1"));
    makerLabel_->setGeometry(38, 26, 123, 40);
    makerLabel_->setFont(ui::windowstyle::Font(kMakerFontPx, true));
    Colour(makerLabel_, QPalette::WindowText, kDarkRed);
    makerLabel_->setAlignment(Qt::AlignCenter);
    makerLabel_->setWordWrap(true);

    // The web link shows its address, the mail link its address without the scheme.
    const QFont linkFont = ui::windowstyle::Font(kLinkFontPx, false, true);
    const std::string_view webAddress = app::aboutbox::kHomePageMirror;
    QLabel* webLink =
        CentredLabel(addressPanel_, "lbWebLink", {40, 76, 118, 13}, TextOf(webAddress), linkFont);
    webLink->setToolTip(QString::fromUtf8("Зеркало домашней страницы"));
    const std::string_view mailAddress = app::aboutbox::kMail;
    QLabel* mailLink = CentredLabel(addressPanel_, "lbMailLink", {59, 97, 87, 13},
                                    TextOf(mailAddress.substr(kMailScheme.size())), linkFont);
    mailLink->setToolTip(QStringLiteral("e-mail"));
    links_ = {Link{webLink, webAddress}, Link{mailLink, mailAddress}};

    for (const Link& link : links_) {
        Colour(link.label, QPalette::WindowText, kLinkBlue);
        link.label->setCursor(Qt::PointingHandCursor);
        link.label->installEventFilter(this);
    }
}

void AboutBox::OpenLink(const QLabel* label) {
    const auto link = std::find_if(links_.begin(), links_.end(), [label](const Link& candidate) {
        return candidate.label == label;
    });
    if (link == links_.end()) {
        return;
    }
    const QUrl address(TextOf(link->address));
    if (Opener()) {
        Opener()(address);
    } else {
        QDesktopServices::openUrl(address);
    }
    close();
}

void AboutBox::mouseReleaseEvent(QMouseEvent* event) {
    // A click anywhere that is not a link: the picture, the texts, "Возврат", the panels.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        close();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    // Only keys that type a character close the box; arrows, function keys and modifiers alone
    // do not.
    if (!event->text().isEmpty()) {
        close();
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
