#include "settings/safefile.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace safefile {
namespace {

constexpr std::size_t kReadChunkBytes = 4096;

// A fresh temporary name is tried this many times before giving up on the folder.
constexpr int kTempNameAttempts = 100;
// A temporary is named after its file: "NAME.tmp-PID-TICKS-ATTEMPT".
constexpr std::string_view kTempInfix = ".tmp-";
constexpr char kTempNameSeparator = '-';
// The kernel's own limit on links followed in one path lookup.
constexpr int kMaxLinksFollowed = 40;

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

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether a symbolic link may be followed to the file to rewrite, as the kernel lets a link in a
// shared folder be followed (fs.protected_symlinks), and more strictly: the folder that holds the
// link must be the user's own, and a link in a folder where everybody may put files (sticky and
// writable by all) must be the user's own too. Otherwise somebody else chose where the user's
// settings go, and could make the program rewrite any file the user may write. A link the user
// made in a folder of their own (to keep the file with their dotfiles) is followed.
bool MayFollowLink(const struct stat& link, const struct stat& folder) {
    const uid_t user = ::geteuid();
    if (folder.st_uid != user) {
        return false;
    }
    const bool sharedFolder = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return link.st_uid == user || !sharedFolder;
}

// The file that is really to be rewritten: the path itself, or the file its symbolic links lead
// to, each link judged by MayFollowLink where it lies. Nothing when a link may not be followed,
// leads to nothing, or the links go round.
std::optional<std::string> ResolveTarget(std::string path) {
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        struct stat linkStatus {};
        if (::lstat(path.c_str(), &linkStatus) != 0) {
            // A missing file is created; a link to nothing is refused.
            return errno == ENOENT && followed == 0 ? std::optional(path) : std::nullopt;
        }
        if (!S_ISLNK(linkStatus.st_mode)) {
            return path;
        }
        const std::string folder = FolderOf(path);
        struct stat folderStatus {};
        if (::stat(folder.c_str(), &folderStatus) != 0 ||
            !MayFollowLink(linkStatus, folderStatus)) {
            return std::nullopt;
        }
        std::vector<char> next(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t length = ::readlink(path.c_str(), next.data(), next.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= next.size()) {
            return std::nullopt;
        }
        const std::string text(next.data(), static_cast<std::size_t>(length));
        path = text.front() == '/' ? text : folder + "/" + text;
    }
    return std::nullopt;
}

// The process that made a temporary of the target, from its name; nothing for any other name.
std::optional<pid_t> TempMaker(std::string_view name, std::string_view targetName) {
    if (!name.starts_with(targetName) || !name.substr(targetName.size()).starts_with(kTempInfix)) {
        return std::nullopt;
    }
    name.remove_prefix(targetName.size() + kTempInfix.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || pid <= 0 || end == name.data() + name.size() ||
        *end != kTempNameSeparator) {
        return std::nullopt;
    }
    return pid;
}

// Removes the temporaries that rewrites of the target left when their process was killed part
// way: files of the user's own beside the target, named as TempNameCandidate names them, whose
// process no longer exists. A living process's temporary is its rewrite under way.
void RemoveStaleTemporaries(const std::string& target) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(FolderOf(target).c_str()),
                                                     &::closedir);
    if (!folder) {
        return;
    }
    const std::string targetName = NameOf(target);
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::optional<pid_t> maker = TempMaker(entry->d_name, targetName);
        if (!maker || ::kill(*maker, 0) == 0 || errno != ESRCH) {
            continue;
        }
        struct stat status {};
        if (::fstatat(::dirfd(folder.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == ::geteuid()) {
            ::unlinkat(::dirfd(folder.get()), entry->d_name, 0);
        }
    }
}

// Root passes every access() test, so a folder or file whose mode has no write bit at all is
// refused by its mode: the user made it read-only on purpose.
bool Writable(const std::string& path, const struct stat& status) {
    return (status.st_mode & kAnyWriteBits) != 0 && ::access(path.c_str(), W_OK) == 0;
}

std::string TempNameCandidate(const std::string& target, int attempt) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return target + std::string(kTempInfix) + std::to_string(::getpid()) + kTempNameSeparator +
           std::to_string(ticks) + kTempNameSeparator + std::to_string(attempt);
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
    RemoveStaleTemporaries(*target);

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
