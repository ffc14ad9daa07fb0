#include "calc/window_words.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

// The copy button's three copies of the page in view: its click gives the line; its menu (a
// right click, or the Menu key or Shift+F10 while the button has the focus) offers the line, the
// copy for a spreadsheet and the synoptic groups.
namespace {

QString WindowWord(std::string_view control) {
    return QString::fromUtf8(
        calc::words::WordOf(control, calc::words::Role::Caption, calc::Language::Russian));
}

// The decimal mark of the desktop's numbers, from the system's locale as Qt reads it: a comma on
// a Russian desktop, whose spreadsheet reads "20,5" as a number and "20.5" as text.
char DesktopDecimalMark() {
    return QLocale().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

} // namespace

void MainWindow::BuildCopyMenu() {
    copyButton_->setToolTip(QString::fromUtf8(
        calc::words::WordOf("copy", calc::words::Role::Hint, calc::Language::Russian)));
    copyMenu_ = new QMenu(this);
    copyMenu_->setObjectName(QStringLiteral("copyMenu"));
    const struct {
        const char* name;
        std::string_view word;
        CopyKind kind;
    } choices[] = {
        {"copyAsText", "copy-text", CopyKind::Text},
        {"copyForSpreadsheet", "copy-spreadsheet", CopyKind::Spreadsheet},
        {"copySynopGroups", "copy-synop", CopyKind::SynopGroups},
    };
    for (const auto& choice : choices) {
        QAction* action = copyMenu_->addAction(WindowWord(choice.word));
        action->setObjectName(QString::fromLatin1(choice.name));
        connect(action, &QAction::triggered, this, [this, kind = choice.kind] { Copy(kind); });
    }
    copyButton_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(copyButton_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { OpenCopyMenu(copyButton_->mapToGlobal(at)); });
    copyButton_->installEventFilter(this);
}

bool MainWindow::CopyButtonEvent(QEvent* event) {
    // The Menu key and Shift+F10 open the menu below the button. The desktop may also turn
    // either into a context menu request of its own; the menu then opens once all the same.
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool menuKey = key->key() == Qt::Key_Menu ||
                         (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
    if (!menuKey) {
        return false;
    }
    OpenCopyMenu(copyButton_->mapToGlobal(QPoint(0, copyButton_->height())));
    return true;
}

void MainWindow::OpenCopyMenu(const QPoint& at) {
    if (copyMenu_->isVisible()) {
        return;
    }
    // As a click on the button does, the menu first takes the focus from the field being edited,
    // which runs its calculation (and the dry-bulb reading that waits for its partner): every
    // copy then shows the results of what was typed.
    if (!copyButton_->hasFocus()) {
        copyButton_->setFocus(Qt::OtherFocusReason);
    }
    copyMenu_->popup(at);
}

void MainWindow::OnCopyButtonClicked() {
    Copy(CopyKind::Text);
}

void MainWindow::Copy(CopyKind kind) {
    std::string text;
    switch (kind) {
    case CopyKind::Text:
        text = calculator_.CopyLine();
        break;
    case CopyKind::Spreadsheet:
        text = calculator_.SpreadsheetCopyLine(DesktopDecimalMark());
        break;
    case CopyKind::SynopGroups:
        text = calculator_.SynopCopyText();
        break;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
