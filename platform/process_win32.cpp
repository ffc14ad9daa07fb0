#include "platform/process.h"

#include <windows.h>

namespace platform {

long long ProcessId() {
    return ::GetCurrentProcessId();
}

bool ProcessGone(long long pid) {
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        // Access denied means it runs, as somebody else's.
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    }
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return ended;
}

long long UserId() {
    return -1;
}

} // namespace platform
