#include "ui/identity.h"
#include "ui/mainwindow.h"

#include <windows.h>

namespace {

// The window class by which a second start finds this copy (FindWindow) and other tools find the
// program's window.
constexpr auto kWindowClass = identity::Joined<wchar_t>(identity::kWindowClass);

// Registers the class once per process; its windows do nothing of their own.
bool RegisterStandInClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kWindowClass.data();
        return ::RegisterClassExW(&windowClass) != 0 ||
               ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

} // namespace

void MainWindow::ApplyWindowClass() {
    // Qt registers the classes of its windows under names of its own. The program's class
    // (identity::kWindowClass) is carried by a stand-in: a hidden top-level window owned by the
    // main window, made while the main window is still hidden, so that a second start can find the
    // first as soon as its window exists. Being owned, it is destroyed with the main window; being
    // top-level (not a message-only window, which FindWindow skips), FindWindow finds it; the
    // second start then brings its owner, the main window, to the front. It never shows and takes
    // no part in the task bar, the Alt+Tab list or the focus.
    if (!RegisterStandInClass()) {
        return;
    }
    const auto owner = reinterpret_cast<HWND>(winId());
    ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kWindowClass.data(),
                      reinterpret_cast<LPCWSTR>(windowTitle().utf16()), WS_POPUP, 0, 0, 0, 0, owner,
                      nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

void MainWindow::BringToFront() {
    // A minimized window stays minimized, as when a second start brings it forward.
    // The observer comes back to type: the field's text is selected, as when the program starts.
    SelectTextOfFocusedField();
    raise();
    activateWindow();
    if (isVisible()) {
        ::SetForegroundWindow(reinterpret_cast<HWND>(winId()));
    }
}
