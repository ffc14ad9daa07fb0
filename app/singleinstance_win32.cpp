#include "app/singleinstance.h"

#include <windows.h>

// On Windows the running copy is found by its window class: the main window carries it through a
// stand-in window (ui/mainwindow_win32.cpp), so the first copy needs no channel of its own and
// Listen has nothing to start. The window exists, hidden, from the main window's creation on.

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), socketPath_(name) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::ActivatePrevInstance() {
    const HWND found =
        ::FindWindowW(reinterpret_cast<LPCWSTR>(socketPath_.utf16()), /*window name*/ nullptr);
    if (found == nullptr) {
        return false;
    }
    // The window found is the stand-in; the window to bring forward is its owner, the main window.
    // Should the owner be gone, the window found is asked instead, as any window of the class
    // counts as a running copy.
    const HWND owner = ::GetWindow(found, GW_OWNER);
    const HWND target = owner != nullptr ? owner : found;
    // This start was just made by the user, so it may pass the foreground on; the running copy
    // is allowed to take it as well, in case the system lets it in only through that copy. Whether
    // the system grants the request is not looked at.
    DWORD processId = 0;
    ::GetWindowThreadProcessId(target, &processId);
    ::AllowSetForegroundWindow(processId);
    ::SetForegroundWindow(target);
    return true;
}

bool SingleInstance::Listen(std::function<void()> onActivate) {
    onActivate_ = std::move(onActivate);
    return true;
}
