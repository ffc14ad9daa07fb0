#include "app/quitrequests.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QSessionManager>
#include <utility>

namespace app {

QuitRequests::QuitRequests(std::function<void()> writeSettings, QObject* parent)
    : QObject(parent), writeSettings_(std::move(writeSettings)) {
    // At logout the session manager first asks for the data to be kept: the program ends then,
    // as it would for Esc, rather than hoping for a later chance.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(
            application, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { OnSessionEnding(); }, Qt::DirectConnection);
    }
    WatchSystemRequests();
}

QuitRequests::~QuitRequests() {
    StopWatchingSystemRequests();
}

void QuitRequests::CloseWindowSoon() {
    // Not inside the session manager's request itself, which Qt asks to leave to the session
    // manager, but as soon as it has been answered.
    QMetaObject::invokeMethod(this, &QuitRequests::CloseWindow, Qt::QueuedConnection);
}

bool QuitRequests::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr) {
        CloseWindowSoon();
    }
    return false;
}

void QuitRequests::CloseWindow() {
    if (!std::exchange(requested_, true)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    // The dialogs first, also before there is a window and once it is gone: the message boxes
    // that report settings that could not be read at the start or written at the end must not
    // keep a shutdown waiting.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else if (!modal->close()) {
            modal->hide();
        }
        QMetaObject::invokeMethod(this, &QuitRequests::CloseWindow, Qt::QueuedConnection);
        return;
    }
    if (window_) {
        window_->close();
    }
}

} // namespace app
