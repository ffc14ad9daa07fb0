#include "ui/mainwindow.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace {

// The window class by which a second start and the desktop's tools find the main window. Both
// fields of WM_CLASS (instance and class) carry it, each ended by a zero byte.
constexpr char kWindowClassProperty[] = "KVLZorva\0KVLZorva";
constexpr int kBitsPerByte = 8;

} // namespace

void MainWindow::ApplyWindowClass() {
    // Qt names the window after the executable; the name is replaced on the native window, which
    // exists (hidden) from here on. Other platforms (offscreen in the tests) have no such class.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(winId()),
                        XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, kBitsPerByte,
                        sizeof(kWindowClassProperty), kWindowClassProperty);
    xcb_flush(connection);
}

void MainWindow::BringToFront() {
    raise();
    activateWindow();
    // Qt asks for the input with the time of the last event it saw; when the input has moved to
    // another program since, the X server ignores that request. The request is repeated for "now"
    // (only for a window on the screen: an unmapped one cannot take the input).
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !isVisible() || isMinimized()) {
        return;
    }
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT,
                        static_cast<xcb_window_t>(winId()), XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
}
