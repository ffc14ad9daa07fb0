#include "platform/files_posix.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr mode_t kAnyWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kPermissionBits = 07777;
// Where the system shows the descriptors of the running program.
constexpr std::string_view kOwnDescriptors = "/proc/self/fd/";

} // namespace

FileStatus FileStatusOf(const struct stat& status) {
    FileStatus result;
    if (S_ISREG(status.st_mode)) {
        result.kind = FileKind::Regular;
    } else if (S_ISDIR(status.st_mode)) {
        result.kind = FileKind::Folder;
    } else if (S_ISLNK(status.st_mode)) {
        result.kind = FileKind::Link;
    } else {
        result.kind = FileKind::Other;
    }
    result.size = static_cast<std::uint64_t>(status.st_size);
    result.permissions = status.st_mode & kPermissionBits;
    result.owner = status.st_uid;
    result.group = status.st_gid;
    result.readOnly = (status.st_mode & kAnyWriteBits) == 0;
    return result;
}

std::string DescriptorPath(int fd) {
    return std::string(kOwnDescriptors) + std::to_string(fd);
}

std::optional<FileStatus> StatusOf(const std::string& path, Links links) {
    struct stat status {};
    const int result =
        links == Links::Follow ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
    if (result != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return FileStatus{};
        }
        return std::nullopt;
    }
    return FileStatusOf(status);
}

std::optional<FileStatus> StatusOf(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return std::nullopt;
    }
    return FileStatusOf(status);
}

int OpenForReading(const std::string& path, Blocking blocking) {
    const int nonBlocking = blocking == Blocking::Never ? O_NONBLOCK : 0;
    return ::open(path.c_str(), O_RDONLY | nonBlocking | O_CLOEXEC | O_NOCTTY);
}

int OpenForWriting(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
}

int CreateNewFile(const std::string& path, unsigned permissions) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
                  static_cast<mode_t>(permissions));
}

long long ReadSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(fd, buffer, size);
        if (count >= 0 || errno != EINTR) {
            return count;
        }
    }
}

long long WriteSome(int fd, const char* bytes, std::size_t size) {
    for (;;) {
        const ssize_t count = ::write(fd, bytes, size);
        if (count >= 0 || errno != EINTR) {
            return count;
        }
    }
}

bool FlushToDisk(int fd) {
    return ::fsync(fd) == 0;
}

bool CloseFile(int fd) {
    return ::close(fd) == 0;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool MoveIntoPlace(const std::string& replacement, const std::string& target) {
    if (::rename(replacement.c_str(), target.c_str()) != 0) {
        return false;
    }
    // Makes the rename itself survive a power cut. The new file is whole and in place either
    // way, so a failure here is not reported.
    const int folderFd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool KeepAttributes(const FileStatus& former, int fd) {
    if (::fchmod(fd, static_cast<mode_t>(former.permissions)) != 0) {
        return false;
    }
    if (former.owner != static_cast<long long>(::geteuid()) ||
        former.group != static_cast<long long>(::getegid())) {
        // Only root may give a file away; anyone else's copy becomes theirs, as with any
        // editor that saves by renaming.
        [[maybe_unused]] const int ignored =
            ::fchown(fd, static_cast<uid_t>(former.owner), static_cast<gid_t>(former.group));
    }
    return true;
}

bool CanWrite(const std::string& path, const FileStatus& status) {
    // Root passes every access() test, so a mode without any write bit is refused by itself.
    return !status.readOnly && ::access(path.c_str(), W_OK) == 0;
}

bool MakeFolder(const std::string& path) {
    return ::mkdir(path.c_str(), kPrivateFolderMode) == 0;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_dir) {
        return entry->pw_dir;
    }
    return {};
}

} // namespace platform
