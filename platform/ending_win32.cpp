#include "platform/ending.h"
#include "platform/files.h"
#include "platform/wide_win32.h"

#include <cerrno>
#include <mutex>
#include <windows.h>

namespace platform {
namespace {

// The console's handler runs on a thread of its own while the program goes on: the pending file
// is guarded by a lock. CreateNewFile lets an open file be removed: it goes when the program's
// last handle to it closes, at the latest as the program ends.
struct Pending {
    std::mutex lock;
    std::wstring path;
    bool handlerInstalled = false;
};

// The one per process that the console's handler requires.
Pending pending;

BOOL WINAPI RemoveTemporaryOnEnd(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT ||
        event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        const std::lock_guard<std::mutex> guard(pending.lock);
        if (!pending.path.empty()) {
            ::DeleteFileW(pending.path.c_str());
            pending.path.clear();
        }
    }
    // The next handler, in the end the system's, ends the program as it would have.
    return FALSE;
}

} // namespace

int CreateRemovedOnEnd(const HeldFolder& folder, const std::string& name, unsigned permissions) {
    const std::string path = folder.PathOf(name);
    const std::lock_guard<std::mutex> guard(pending.lock);
    const int fd = CreateNewFile(path, permissions);
    if (fd >= 0 && pending.path.empty()) {
        if (!pending.handlerInstalled) {
            pending.handlerInstalled = ::SetConsoleCtrlHandler(&RemoveTemporaryOnEnd, TRUE) != 0;
        }
        pending.path = Widen(path);
    }
    return fd;
}

int CreateUnnamed(const HeldFolder&, unsigned) {
    // No file without a name here: the console's handler removes the named temporary.
    errno = ENOSYS;
    return -1;
}

bool PutUnnamedInPlace(int, const HeldFolder&, const std::string&, const std::string&) {
    errno = ENOSYS;
    return false;
}

void ForgetOnEnd(const HeldFolder& folder, const std::string& name) {
    const std::lock_guard<std::mutex> guard(pending.lock);
    if (pending.path == Widen(folder.PathOf(name))) {
        pending.path.clear();
    }
}

} // namespace platform
