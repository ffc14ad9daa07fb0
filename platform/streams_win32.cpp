#include "platform/error_text.h"
#include "platform/streams.h"
#include "platform/wide_win32.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace platform {
namespace {

constexpr int kStandardStreams[] = {0, 1, 2};

bool WriteAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
        if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

void UseBinaryStandardStreams() {
    for (const int fd : kStandardStreams) {
        ::_setmode(fd, _O_BINARY);
    }
}

std::FILE* OpenBytesForReading(std::string_view bytes) {
    // The system has no stream over memory: a temporary file that the system deletes when it
    // is closed, kept in memory by the cache as long as it is small.
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    if (::GetTempPathW(MAX_PATH + 1, folder) == 0 ||
        ::GetTempFileNameW(folder, L"tum", 0, path) == 0) {
        errno = ErrnoFromSystemError(::GetLastError());
        return nullptr;
    }
    const HANDLE handle =
        ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoFromSystemError(::GetLastError());
        ::DeleteFileW(path);
        return nullptr;
    }
    if (!WriteAll(handle, bytes) ||
        ::SetFilePointer(handle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        errno = ErrnoFromSystemError(::GetLastError());
        ::CloseHandle(handle);
        return nullptr;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        return nullptr;
    }
    std::FILE* stream = ::_fdopen(fd, "rb");
    if (stream == nullptr) {
        ::_close(fd);
    }
    return stream;
}

// A console answers GetConsoleMode; the NUL device, a character device as well, does not.
bool IsTerminal(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_CHAR &&
           ::GetConsoleMode(handle, &mode) != 0;
}

// A console shows the bytes written to it in its code page (866 or 1251 on a Russian system),
// which would garble UTF-8: it is given the characters themselves. What goes to a file or a
// pipe stays UTF-8.
bool WriteText(std::FILE* stream, std::string_view utf8) {
    const int fd = ::_fileno(stream);
    if (!IsTerminal(fd)) {
        return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
    }
    std::fflush(stream); // what went before through the C library comes first
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    const std::wstring wide = Widen(utf8);
    std::wstring_view text = wide;
    while (!text.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), MAXSHORT));
        if (!::WriteConsoleW(handle, text.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

// The console ends typed input at a line holding only Ctrl+Z.
std::string_view EndOfInputKeys() {
    return "Ctrl+Z, then Enter";
}

} // namespace platform
