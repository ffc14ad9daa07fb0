#include "settings/safefile.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace safefile {
namespace {

constexpr std::size_t kReadChunkBytes = 4096;

// A fresh temporary name is tried this many times before giving up on the folder.
constexpr int kTempNameAttempts = 100;

// Permission bits of a newly created file, before the process's umask.
constexpr mode_t kNewFileMode = 0644;
constexpr mode_t kAnyWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kPermissionBits = 07777;
// A folder made for the user's own files: nobody else may look in.
constexpr mode_t kPrivateFolderMode = 0700;

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    // Closes now and says whether the close reported an error (a late write error on NFS, say).
    bool Close() {
        if (fd_ < 0) {
            return true;
        }
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

bool ReadAll(int fd, std::string& bytes) {
    bytes.clear();
    char buffer[kReadChunkBytes];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (count == 0) {
            return true;
        }
        if (bytes.size() + static_cast<std::size_t>(count) > kMaxFileBytes) {
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (count == 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// O_NONBLOCK so that a FIFO put in place of the file cannot stall the program; it has no effect
// on a regular file.
int OpenForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// The file that is really to be rewritten: the target of a symbolic link, the path itself
// otherwise. Nothing when a link cannot be resolved.
std::optional<std::string> ResolveTarget(const std::string& path) {
    struct stat linkStatus {};
    if (::lstat(path.c_str(), &linkStatus) != 0) {
        if (errno == ENOENT) {
            return path;
        }
        return std::nullopt;
    }
    if (!S_ISLNK(linkStatus.st_mode)) {
        return path;
    }
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    if (!resolved) {
        return std::nullopt;
    }
    return std::string(resolved.get());
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

// Root passes every access() test, so a folder or file whose mode has no write bit at all is
// refused by its mode: the user made it read-only on purpose.
bool Writable(const std::string& path, const struct stat& status) {
    return (status.st_mode & kAnyWriteBits) != 0 && ::access(path.c_str(), W_OK) == 0;
}

std::string TempNameCandidate(const std::string& target, int attempt) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(ticks) + "-" +
           std::to_string(attempt);
}

} // namespace

ReadStatus ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    Descriptor fd(OpenForReading(path));
    if (!fd.Valid()) {
        return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return ReadStatus::Failed;
    }
    if (!ReadAll(fd.Get(), bytes)) {
        bytes.clear();
        return ReadStatus::Failed;
    }
    return ReadStatus::Read;
}

bool RewriteFile(const std::string& path,
                 const std::function<std::string(std::string_view former)>& edit) {
    const std::optional<std::string> target = ResolveTarget(path);
    if (!target) {
        return false;
    }

    const std::string folder = FolderOf(*target);
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode) ||
        !Writable(folder, folderStatus)) {
        return false;
    }

    std::string former;
    std::optional<struct stat> formerStatus;
    {
        Descriptor fd(OpenForReading(*target));
        if (fd.Valid()) {
            struct stat status {};
            if (::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
                !Writable(*target, status) || !ReadAll(fd.Get(), former)) {
                return false;
            }
            formerStatus = status;
        } else if (errno != ENOENT) {
            return false;
        }
    }

    const std::string contents = edit(former);

    std::string tempPath;
    Descriptor out;
    for (int attempt = 0; attempt < kTempNameAttempts && !out.Valid(); ++attempt) {
        tempPath = TempNameCandidate(*target, attempt);
        out.Reset(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                         kNewFileMode));
        if (!out.Valid() && errno != EEXIST) {
            return false;
        }
    }
    if (!out.Valid()) {
        return false;
    }

    bool ok = true;
    if (formerStatus) {
        ok = ::fchmod(out.Get(), formerStatus->st_mode & kPermissionBits) == 0;
        if (ok && (formerStatus->st_uid != ::geteuid() || formerStatus->st_gid != ::getegid())) {
            // Keeping the owner is only possible for root; a plain user's copy simply becomes
            // theirs, as with any editor that saves by renaming.
            [[maybe_unused]] const int ignored =
                ::fchown(out.Get(), formerStatus->st_uid, formerStatus->st_gid);
        }
    }
    ok = ok && WriteAll(out.Get(), contents) && ::fsync(out.Get()) == 0;
    ok = out.Close() && ok;
    ok = ok && ::rename(tempPath.c_str(), target->c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }

    // Make the rename itself durable; the file is already whole either way, so a failure here
    // is not reported.
    Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Valid()) {
        ::fsync(folderFd.Get());
    }
    return true;
}

bool CanWriteInFolder(const std::string& folder) {
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           Writable(folder, status);
}

bool MakeFolders(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
        return S_ISDIR(status.st_mode);
    }
    if (errno != ENOENT) {
        return false;
    }
    const std::string parent = FolderOf(folder);
    if (parent != folder && !MakeFolders(parent)) {
        return false;
    }
    // Judged as RewriteFile judges, so that root too leaves a read-only folder alone.
    if (!CanWriteInFolder(parent)) {
        return false;
    }
    // Another copy may have made it meanwhile.
    return ::mkdir(folder.c_str(), kPrivateFolderMode) == 0 || errno == EEXIST;
}

} // namespace safefile
