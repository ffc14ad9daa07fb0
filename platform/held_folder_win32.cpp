#include "platform/held_folder.h"
#include "platform/paths.h"
#include "platform/wide_win32.h"

#include <string_view>
#include <windows.h>

namespace platform {
namespace {

// How the current folder is named.
constexpr const char* kCurrentFolder = ".";

} // namespace

// The folder is its path: every call below names the file by it, and the system follows the
// reparse points on the way as it does for every program. Only administrators (or a system in
// developer mode) may make symbolic links here, and no folder is shared as Linux's /tmp is, with
// everybody's files side by side.
HeldFolder::HeldFolder(FileDescriptor fd, std::string path)
    : fd_(std::move(fd)), path_(std::move(path)) {}

HeldFolder HeldFolder::Open(const std::string& path) {
    return HeldFolder(FileDescriptor(), path);
}

bool HeldFolder::Valid() const {
    return !path_.empty();
}

std::string HeldFolder::PathOf(const std::string& name) const {
    return path_ == kCurrentFolder ? name : Join(path_, name);
}

std::optional<FileStatus> HeldFolder::Status() const {
    return platform::StatusOf(path_);
}

std::optional<FileStatus> HeldFolder::StatusOf(const std::string& name) const {
    return platform::StatusOf(PathOf(name), Links::Report);
}

bool HeldFolder::CanWrite() const {
    const std::optional<FileStatus> status = Status();
    return status && status->kind == FileKind::Folder && platform::CanWrite(path_, *status);
}

bool HeldFolder::CanWrite(const std::string& name, const FileStatus& status) const {
    return platform::CanWrite(PathOf(name), status);
}

int HeldFolder::OpenForReading(const std::string& name, Blocking blocking) const {
    return platform::OpenForReading(PathOf(name), blocking);
}

int HeldFolder::CreateNewFile(const std::string& name, unsigned permissions) const {
    return platform::CreateNewFile(PathOf(name), permissions);
}

bool HeldFolder::MoveIntoPlace(const std::string& replacement, const std::string& target) const {
    return platform::MoveIntoPlace(PathOf(replacement), PathOf(target));
}

bool HeldFolder::RemoveFile(const std::string& name) const {
    return platform::RemoveFile(PathOf(name));
}

bool HeldFolder::MakeFolder(const std::string& name) const {
    return platform::MakeFolder(PathOf(name));
}

std::vector<std::string> HeldFolder::Entries() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(Widen(Join(path_, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..") {
            names.push_back(Narrow(name));
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

} // namespace platform
