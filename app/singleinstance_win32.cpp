#include "app/singleinstance.h"
#include "ui/identity.h"

#include <windows.h>

namespace app {

// On Windows the running copy is found by its window class: the main window carries it through a
// stand-in window (ui/mainwindow_win32.cpp), made while the main window is still hidden. A second
// start brings the stand-in's owner, the main window, to the front itself, so the first copy has
// no channel to open and no request to answer: onActivate is never called.
//
// A copy that is closing marks its stand-in and keeps it, without an owner, until its settings
// are written; a second start that finds a marked stand-in waits for it to go and then starts on
// its own, reading the settings just written (as on Linux, where the closing copy keeps the
// request waiting).

namespace {

// The mark of a closing copy on its stand-in window.
constexpr auto kClosingMark = ui::identity::Joined<wchar_t>(ui::identity::kWindowClass, ".closing");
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

// The main window's stand-in, found by its class.
class SingleInstance::Channel {
public:
    explicit Channel(const QString& name) : className_(name) {}
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    ~Channel() { StopListening(); }

    bool ActivatePrevInstance() const;
    bool Listen() const { return OwnStandIn(className_) != nullptr; }
    void StopAnswering();
    void StopListening() const;

private:
    QString className_;
    bool answering_ = true;
};

bool SingleInstance::Channel::ActivatePrevInstance() const {
    const ULONGLONG deadline = ::GetTickCount64() + kClosingWaitMs;
    for (;;) {
        // Any top-level window of the class, hidden or not, whatever its title.
        const HWND found = ::FindWindowW(Wide(className_), nullptr);
        if (found == nullptr) {
            return false;
        }
        if (::GetPropW(found, kClosingMark.data()) == nullptr) {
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

void SingleInstance::Channel::StopAnswering() {
    if (!answering_) {
        return;
    }
    answering_ = false;
    const HWND standIn = OwnStandIn(className_);
    if (standIn == nullptr) {
        return;
    }
    ::SetPropW(standIn, kClosingMark.data(), reinterpret_cast<HANDLE>(1));
    // Freed from its owner, the stand-in outlives the main window until StopListening.
    ::SetWindowLongPtrW(standIn, GWLP_HWNDPARENT, 0);
}

void SingleInstance::Channel::StopListening() const {
    if (const HWND standIn = OwnStandIn(className_)) {
        ::RemovePropW(standIn, kClosingMark.data());
        ::DestroyWindow(standIn);
    }
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), channel_(std::make_unique<Channel>(name)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::ActivatePrevInstance() {
    return channel_->ActivatePrevInstance();
}

// The second start brings the window forward itself: there is no request to answer, and
// onActivate is never called.
bool SingleInstance::Listen(std::function<void()> /*onActivate*/) {
    return channel_->Listen();
}

void SingleInstance::StopAnswering() {
    channel_->StopAnswering();
}

void SingleInstance::StopListening() {
    channel_->StopListening();
}

} // namespace app
