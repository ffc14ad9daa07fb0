#include "app/singleinstance.h"

#include <windows.h>

// On Windows the running copy is found by its window class: the main window carries it through a
// stand-in window (ui/mainwindow_win32.cpp), made while the main window is still hidden. A second
// start brings the stand-in's owner, the main window, to the front itself, so the first copy has
// no channel to open and no request to answer: Listen keeps onActivate for nothing.
//
// A copy that is closing marks its stand-in and keeps it, without an owner, until its settings
// are written; a second start that finds a marked stand-in waits for it to go and then starts on
// its own, reading the settings just written (as on Linux, where the closing copy keeps the
// request waiting).

namespace {

// The mark of a closing copy on its stand-in window.
constexpr wchar_t kClosingMark[] = L"KVLZorva.closing";
// How long a second start waits for a closing copy to write its settings, and how often it looks.
constexpr ULONGLONG kClosingWaitMs = 10'000;
constexpr DWORD kLookEveryMs = 50;
// Class names are at most 256 characters long.
constexpr int kClassNameCapacity = 257;

LPCWSTR Wide(const QString& text) {
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

// This process's own window of the class: the stand-in, made on this (the window's) thread.
HWND OwnStandIn(const QString& className) {
    struct Search {
        LPCWSTR className;
        HWND found;
    } search{Wide(className), nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* search = reinterpret_cast<Search*>(parameter);
            wchar_t name[kClassNameCapacity];
            if (::GetClassNameW(window, name, kClassNameCapacity) > 0 &&
                ::lstrcmpW(name, search->className) == 0) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), address_(name) {}

SingleInstance::~SingleInstance() {
    StopListening();
}

bool SingleInstance::ActivatePrevInstance() {
    const ULONGLONG deadline = ::GetTickCount64() + kClosingWaitMs;
    for (;;) {
        // Any top-level window of the class, hidden or not, whatever its title.
        const HWND found = ::FindWindowW(Wide(address_), nullptr);
        if (found == nullptr) {
            return false;
        }
        if (::GetPropW(found, kClosingMark) == nullptr) {
            // The window to bring forward is the stand-in's owner, the main window; a window of
            // the class without an owner is asked itself. This start was just made by the user,
            // so it may pass the foreground on; the running copy is allowed to take it as well.
            // Whether the system grants it is not looked at.
            const HWND owner = ::GetWindow(found, GW_OWNER);
            const HWND target = owner != nullptr ? owner : found;
            DWORD processId = 0;
            ::GetWindowThreadProcessId(target, &processId);
            ::AllowSetForegroundWindow(processId);
            ::SetForegroundWindow(target);
            return true;
        }
        // A copy that is closing: its settings are being written.
        if (::GetTickCount64() >= deadline) {
            return false;
        }
        ::Sleep(kLookEveryMs);
    }
}

bool SingleInstance::Listen(std::function<void()> onActivate) {
    onActivate_ = std::move(onActivate);
    return OwnStandIn(address_) != nullptr;
}

void SingleInstance::StopAnswering() {
    if (!answering_) {
        return;
    }
    answering_ = false;
    const HWND standIn = OwnStandIn(address_);
    if (standIn == nullptr) {
        return;
    }
    ::SetPropW(standIn, kClosingMark, reinterpret_cast<HANDLE>(1));
    // Freed from its owner, the stand-in outlives the main window until StopListening.
    ::SetWindowLongPtrW(standIn, GWLP_HWNDPARENT, 0);
}

void SingleInstance::StopListening() {
    if (const HWND standIn = OwnStandIn(address_)) {
        ::RemovePropW(standIn, kClosingMark);
        ::DestroyWindow(standIn);
    }
}
