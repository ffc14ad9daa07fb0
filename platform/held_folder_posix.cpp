#include "platform/files_posix.h"
#include "platform/held_folder.h"
#include "platform/paths.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A name in a folder held open, looked at without ever leaving it: the folder itself.
constexpr const char* kItself = ".";

// A descriptor of the folder that can be read (or flushed), which the one held (O_PATH) cannot.
int OpenReadable(int folder) {
    return ::openat(folder, kItself, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

HeldFolder::HeldFolder(FileDescriptor fd, std::string path)
    : fd_(std::move(fd)), path_(std::move(path)) {}

HeldFolder HeldFolder::Open(const std::string& path) {
    return HeldFolder(FileDescriptor::Owned(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
                      path);
}

bool HeldFolder::Valid() const {
    return fd_.Valid();
}

std::string HeldFolder::PathOf(const std::string& name) const {
    return path_.empty() || path_ == kItself ? name : Join(path_, name);
}

std::optional<FileStatus> HeldFolder::Status() const {
    return platform::StatusOf(fd_.Get());
}

std::optional<FileStatus> HeldFolder::StatusOf(const std::string& name) const {
    struct stat status {};
    if (::fstatat(fd_.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return FileStatus{};
        }
        return std::nullopt;
    }
    return FileStatusOf(status);
}

bool HeldFolder::CanWrite() const {
    const std::optional<FileStatus> status = Status();
    // Root passes every access test, so a folder without any write bit is refused by itself.
    return status && !status->readOnly && ::faccessat(fd_.Get(), kItself, W_OK, 0) == 0;
}

bool HeldFolder::CanWrite(const std::string& name, const FileStatus& status) const {
    return !status.readOnly && ::faccessat(fd_.Get(), name.c_str(), W_OK, 0) == 0;
}

int HeldFolder::OpenForReading(const std::string& name, Blocking blocking) const {
    const int nonBlocking = blocking == Blocking::Never ? O_NONBLOCK : 0;
    return ::openat(fd_.Get(), name.c_str(),
                    O_RDONLY | O_NOFOLLOW | nonBlocking | O_CLOEXEC | O_NOCTTY);
}

int HeldFolder::CreateNewFile(const std::string& name, unsigned permissions) const {
    return ::openat(fd_.Get(), name.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                    static_cast<mode_t>(permissions));
}

bool HeldFolder::MoveIntoPlace(const std::string& replacement, const std::string& target) const {
    if (::renameat(fd_.Get(), replacement.c_str(), fd_.Get(), target.c_str()) != 0) {
        return false;
    }
    // Makes the rename itself survive a power cut. The new file is whole and in place either
    // way, so a failure here is not reported.
    const FileDescriptor readable = FileDescriptor::Owned(OpenReadable(fd_.Get()));
    if (readable.Valid()) {
        ::fsync(readable.Get());
    }
    return true;
}

bool HeldFolder::RemoveFile(const std::string& name) const {
    return ::unlinkat(fd_.Get(), name.c_str(), 0) == 0;
}

bool HeldFolder::MakeFolder(const std::string& name) const {
    return ::mkdirat(fd_.Get(), name.c_str(), kPrivateFolderMode) == 0;
}

std::vector<std::string> HeldFolder::Entries() const {
    std::vector<std::string> names;
    const int fd = OpenReadable(fd_.Get());
    if (fd < 0) {
        return names;
    }
    // The listing owns the descriptor from here on.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(fd), &::closedir);
    if (!listing) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    return names;
}

} // namespace platform
