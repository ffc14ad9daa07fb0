#include "ui/identity.h"
#include "ui/mainwindow.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace {

// The window class by which a second start and the desktop's tools find the main window. Both
// fields of WM_CLASS (instance and class) carry it, each ended by a zero byte.
QByteArray WindowClassProperty() {
    const QByteArray name(identity::kWindowClass);
    return name + '\0' + name + '\0';
}
constexpr int kBitsPerByte = 8;

// The X server's connection when the program runs on the xcb platform; none elsewhere (Wayland,
// or offscreen in the tests), where everything X11 is skipped.
xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void MainWindow::ApplyWindowClass() {
    // Qt names the window after the executable; the name is replaced on the native window, which
    // exists (hidden) from here on. Other platforms have no such class: under Wayland the
    // compositor knows the window by its application id, the desktop file's name.
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return;
    }
    const QByteArray property = WindowClassProperty();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(winId()),
                        XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, kBitsPerByte,
                        static_cast<std::uint32_t>(property.size()), property.constData());
    xcb_flush(connection);
}

void MainWindow::BringToFront() {
    // Under Wayland a client cannot raise itself: Qt asks the compositor to activate the window
    // (xdg-activation) with the token in XDG_ACTIVATION_TOKEN, which the second start handed
    // over, and the compositor decides. Without the protocol or a token nothing happens there.
    // The observer comes back to type: the field's text is selected, as when the program starts.
    SelectTextOfFocusedField();
    raise();
    activateWindow();
    // Qt asks for the input with the time of the last event it saw; when the input has moved to
    // another program since, the X server ignores that request. The request is repeated for "now"
    // (only for a window on the screen: an unmapped one cannot take the input).
    xcb_connection_t* connection = X11Connection();
    if (!connection || !isVisible() || isMinimized()) {
        return;
    }
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connection);
}
