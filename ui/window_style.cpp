#include "ui/window_style.h"

#include "calc/fields.h"
#include "ui/entry_field.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace windowstyle {

namespace {

constexpr int kGlyphSize = 16; // pixels, square, in the 1x strips
// The strips drawn for scaled screens ("name@2x.xpm") have this many pixels to each 1x one.
constexpr int kHighResolutionRatio = 2;
// Room kept beside the widest word of a wrapped label, in pixels, so that the label's own
// wrapping (which measures a little differently) keeps the word on one line.
constexpr int kWrapSlack = 2;
constexpr int kNormalGlyph = 0;
constexpr int kDisabledGlyph = 1;
constexpr int kPressedGlyph = 2;
constexpr int kDownGlyph = 3;

// A glyph of a strip drawn at `stripRatio` pixels to each 1x pixel, for a screen of `ratio`:
// shrunk smoothly where the ratios differ.
QPixmap Glyph(const QPixmap& strip, int index, int stripRatio, qreal ratio) {
    const int size = kGlyphSize * stripRatio;
    QPixmap glyph = strip.copy(index * size, 0, size, size);
    if (ratio != stripRatio) {
        const int pixels = qRound(kGlyphSize * ratio);
        glyph = glyph.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    glyph.setDevicePixelRatio(ratio);
    return glyph;
}

// Adds the glyphs of a strip to the icons, for a screen of `ratio`.
void AddGlyphs(QIcon& icon, QIcon* pressed, const QPixmap& strip, int stripRatio, qreal ratio) {
    const int glyphs = strip.width() / (kGlyphSize * stripRatio);
    const auto glyph = [&](int index) { return Glyph(strip, index, stripRatio, ratio); };
    icon.addPixmap(glyph(kNormalGlyph), QIcon::Normal, QIcon::Off);
    icon.addPixmap(glyph(kDisabledGlyph), QIcon::Disabled, QIcon::Off);
    if (glyphs > kPressedGlyph && pressed) {
        pressed->addPixmap(glyph(kPressedGlyph), QIcon::Normal, QIcon::Off);
    }
    if (glyphs > kDownGlyph) {
        icon.addPixmap(glyph(kDownGlyph), QIcon::Normal, QIcon::On);
        icon.addPixmap(glyph(kDisabledGlyph), QIcon::Disabled, QIcon::On);
    }
}

// "name@2x.xpm" for "name.xpm".
QString HighResolutionPath(const QString& stripPath) {
    const qsizetype dot = stripPath.lastIndexOf(QLatin1Char('.'));
    return stripPath.left(dot) + QStringLiteral("@2x") + stripPath.mid(dot);
}

// The box a label needs for its text, from the layout's box.
QRect FittedBox(const QLabel* label, const QRect& box) {
    if (label->wordWrap()) {
        // A word is never broken: a word wider than the box widens it.
        int widest = box.width();
        const QFontMetrics metrics(label->font());
        for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            widest = std::max(widest, metrics.horizontalAdvance(word) + kWrapSlack);
        }
        const int needed = label->heightForWidth(widest);
        return QRect(box.topLeft(), QSize(widest, std::max(box.height(), needed)));
    }
    const QSize hint = label->sizeHint();
    const int width = std::max(box.width(), hint.width());
    const int height = std::max(box.height(), hint.height());
    if (label->alignment() & Qt::AlignRight) {
        return QRect(box.right() + 1 - width, box.top(), width, height);
    }
    return QRect(box.topLeft(), QSize(width, height));
}

const char* kLayoutBoxProperty = "layoutBox";

} // namespace

QFont Font(int pixelSize, bool bold, bool underline) {
    QStringList families;
    for (const char* family : FontFamilies()) {
        families.append(QString::fromLatin1(family));
    }
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QColor ColorFromSetting(std::int32_t bgr) {
    const auto value = static_cast<std::uint32_t>(bgr);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void SetTextColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    }
    control->setPalette(palette);
}

void SetBackground(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

QPixmap Picture(const QString& path) {
    QImageReader reader(path, "xpm");
    reader.setAutoDetectImageFormat(false);
    // The reader gives a "name@2x" picture its ratio of 2, as QPixmap(path) would.
    return QPixmap::fromImage(reader.read());
}

QIcon PictureIcon(const QString& path) {
    QIcon icon(Picture(path));
    const QPixmap large =
        qApp->devicePixelRatio() > 1.0 ? Picture(HighResolutionPath(path)) : QPixmap();
    if (!large.isNull()) {
        icon.addPixmap(large);
    }
    return icon;
}

QIcon GlyphIcon(const QString& stripPath, QIcon* pressed) {
    QIcon icon;
    AddGlyphs(icon, pressed, Picture(stripPath), 1, 1.0);
    // The 2x drawing is read only where a screen is scaled. Qt's icon takes the glyphs of the
    // ratio nearest the screen's, and would rather blow up the 1x glyphs at 1.25 or 1.5 than
    // shrink the 2x ones; so the 2x glyphs, shrunk to the screen's ratio, are added as well.
    const qreal ratio = qApp->devicePixelRatio();
    const QPixmap strip = ratio > 1.0 ? Picture(HighResolutionPath(stripPath)) : QPixmap();
    if (!strip.isNull()) {
        AddGlyphs(icon, pressed, strip, kHighResolutionRatio, kHighResolutionRatio);
        if (ratio < kHighResolutionRatio) {
            AddGlyphs(icon, pressed, strip, kHighResolutionRatio, ratio);
        }
    }
    return icon;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& box, const QString& text,
                  const LabelLook& look) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty(kLayoutBoxProperty, box);
    label->setFont(look.font);
    if (look.color.isValid()) {
        SetTextColor(label, look.color);
    }
    label->setAlignment((look.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    label->setWordWrap(look.wordWrap);
    SetCaption(label, text);
    return label;
}

void SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    const QVariant box = label->property(kLayoutBoxProperty);
    label->setGeometry(FittedBox(label, box.isValid() ? box.toRect() : label->geometry()));
}

void KeepCaptionsClearOfFields(QWidget* page) {
    if (page->devicePixelRatioF() <= 1.0) {
        return;
    }
    const QList<QWidget*> controls = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Whether a caption may stand at `moved`: on the page, and over no other control (a frame
    // around the caption aside).
    const auto roomFor = [&controls](const QLabel* caption, const QRect& moved) {
        return moved.left() >= 0 &&
               std::none_of(controls.cbegin(), controls.cend(), [&](const QWidget* other) {
                   return other != caption && !other->geometry().contains(caption->geometry()) &&
                          moved.intersects(other->geometry());
               });
    };
    for (QWidget* control : controls) {
        auto* caption = qobject_cast<QLabel*>(control);
        if (!caption) {
            continue;
        }
        for (const QWidget* other : controls) {
            const QRect box = caption->geometry();
            if (!qobject_cast<const QLineEdit*>(other) || !box.intersects(other->geometry()) ||
                box.left() >= other->x()) {
                continue;
            }
            const QRect moved = box.translated(other->x() - 1 - box.right(), 0);
            if (roomFor(caption, moved)) {
                caption->setGeometry(moved);
                const QRect layoutBox = caption->property(kLayoutBoxProperty).toRect();
                caption->setProperty(kLayoutBoxProperty,
                                     layoutBox.translated(moved.left() - box.left(), 0));
            }
        }
    }
}

QLineEdit* MakeField(QWidget* parent, const char* name, const QRect& box, calc::Field field) {
    auto* edit = new EntryField(parent, field != calc::Field::AirTemperature);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(box);
    edit->setMaxLength(calc::RuleOf(field).typingLimit);
    edit->setText(QString::fromLatin1(calc::RuleOf(field).initialText));
    return edit;
}

QWidget* MakePage(QTabWidget* tabs, const char* name, const QString& title, const QString& hint) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    page->setToolTip(hint);
    tabs->addTab(page, title);
    return page;
}

QFrame* MakeSunkenFrame(QWidget* page, const char* name, const QRect& box) {
    auto* frame = new QFrame(page);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setGeometry(box);
    return frame;
}

} // namespace windowstyle
