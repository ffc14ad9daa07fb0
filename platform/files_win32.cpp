#include "platform/error_text.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/wide_win32.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <string_view>
#include <sys/stat.h>
#include <windows.h>

namespace platform {
namespace {

// The probe that tells whether a folder takes new files: created and deleted at once.
constexpr std::wstring_view kProbeName = L".tumanika-write-test-";
// The C runtime's _read() and _write() take a count of at most INT_MAX bytes.
constexpr std::size_t kLargestTransferBytes = INT_MAX;

void SetErrnoFromSystem() {
    errno = ErrnoFromSystemError(::GetLastError());
}

FileStatus FromHandle(HANDLE handle) {
    FileStatus result;
    const DWORD type = ::GetFileType(handle);
    if (type != FILE_TYPE_DISK) {
        // The console, NUL, a pipe.
        result.kind = FileKind::Other;
        return result;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) {
        result.kind = FileKind::Other;
        return result;
    }
    result.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder
                                                                          : FileKind::Regular;
    result.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    result.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    return result;
}

// The C runtime's descriptor, in binary mode, for a handle just opened; -1 with errno set when
// the opening failed.
int DescriptorOf(HANDLE handle, int flags) {
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromSystem();
        return -1;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
    }
    return fd;
}

int OpenWide(const std::string& path, int flags, int permissions = 0) {
    return ::_wopen(Widen(path).c_str(), flags | _O_BINARY | _O_NOINHERIT, permissions);
}

// The full path of a file name: ReplaceFileW under Wine fails on a bare name ("t.csv",
// ERROR_DIRECTORY) that it takes with its folder.
std::wstring FullPath(const std::string& path) {
    const std::wstring wide = Widen(path);
    wchar_t* full = ::_wfullpath(nullptr, wide.c_str(), 0);
    if (full == nullptr) {
        return wide;
    }
    std::wstring result = full;
    std::free(full);
    return result;
}

} // namespace

std::optional<FileStatus> StatusOf(const std::string& path, Links) {
    // Links (reparse points) are always followed: the system resolves them on every open.
    const HANDLE handle = ::CreateFileW(
        Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        errno = ErrnoFromSystemError(error);
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return FileStatus{};
        }
        return std::nullopt;
    }
    const FileStatus status = FromHandle(handle);
    ::CloseHandle(handle);
    return status;
}

std::optional<FileStatus> StatusOf(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return std::nullopt;
    }
    return FromHandle(handle);
}

int OpenForReading(const std::string& path, Blocking) {
    // Nothing here blocks on open: a named pipe is opened like a file. The file may be replaced
    // while it is read, as on Linux: the table written back over its own input (-o the same
    // file) takes its place while the reading still holds it open.
    const HANDLE handle = ::CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return DescriptorOf(handle, _O_RDONLY);
}

int OpenForWriting(const std::string& path) {
    return OpenWide(path, _O_WRONLY);
}

int CreateNewFile(const std::string& path, unsigned) {
    // Access rights come from the folder, as for any new file; the mode bits mean nothing here.
    // Others may read it, and it may be removed while open (see ending.h).
    const HANDLE handle =
        ::CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    return DescriptorOf(handle, _O_WRONLY);
}

long long ReadSome(int fd, char* buffer, std::size_t size) {
    const auto count = static_cast<unsigned>(std::min<std::size_t>(size, kLargestTransferBytes));
    return ::_read(fd, buffer, count);
}

long long WriteSome(int fd, const char* bytes, std::size_t size) {
    const auto count = static_cast<unsigned>(std::min<std::size_t>(size, kLargestTransferBytes));
    return ::_write(fd, bytes, count);
}

bool FlushToDisk(int fd) {
    // FlushFileBuffers underneath.
    return ::_commit(fd) == 0;
}

bool CloseFile(int fd) {
    return ::_close(fd) == 0;
}

bool RemoveFile(const std::string& path) {
    return ::_wunlink(Widen(path).c_str()) == 0;
}

bool MoveIntoPlace(const std::string& replacement, const std::string& target) {
    const std::wstring from = FullPath(replacement);
    const std::wstring to = FullPath(target);
    // ReplaceFileW keeps the former file's attributes and access rights; where there is no
    // former file (or it vanished meanwhile), the move itself waits until it is on the disk.
    if (::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                       nullptr)) {
        return true;
    }
    const DWORD replaceError = ::GetLastError();
    if (replaceError != ERROR_FILE_NOT_FOUND) {
        errno = ErrnoFromSystemError(replaceError);
        return false;
    }
    if (::MoveFileExW(from.c_str(), to.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    SetErrnoFromSystem();
    return false;
}

bool KeepAttributes(const FileStatus&, int) {
    // MoveIntoPlace carries them over.
    return true;
}

bool CanWrite(const std::string& path, const FileStatus& status) {
    if (status.kind != FileKind::Folder) {
        return !status.readOnly;
    }
    // Mode bits and the read-only attribute of a folder say nothing about its access rights:
    // only creating a file tells.
    const std::wstring probe = Widen(Join(path, "")) + std::wstring(kProbeName) +
                               std::to_wstring(::GetCurrentProcessId()) + L"-" +
                               std::to_wstring(::GetTickCount64());
    const HANDLE handle = ::CreateFileW(
        probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromSystem();
        return false;
    }
    ::CloseHandle(handle);
    return true;
}

bool MakeFolder(const std::string& path) {
    return ::_wmkdir(Widen(path).c_str()) == 0;
}

std::string HomeFolder() {
    const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
    return profile != nullptr ? Narrow(profile) : std::string();
}

} // namespace platform
