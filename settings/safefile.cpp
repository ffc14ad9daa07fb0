#include "settings/safefile.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <optional>
#include <unistd.h>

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
constexpr unsigned kNewFileMode = 0644;
// A folder's mode bits: files only their owners may remove or rename (sticky), and open to
// everybody's new files.
constexpr unsigned kStickyBit = 01000;
constexpr unsigned kOthersWriteBit = 0002;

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
        const bool closed = platform::CloseFile(fd_);
        fd_ = -1;
        return closed;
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

// Never blocking, so that a FIFO put in place of the file cannot stall the program.
int OpenForReading(const std::string& path) {
    return platform::OpenForReading(path, platform::Blocking::Never);
}

using platform::FolderOf;

// Whether a symbolic link may be followed to the file to rewrite, as the kernel lets a link in a
// shared folder be followed (fs.protected_symlinks), and more strictly: the folder that holds the
// link must be the user's own, and a link in a folder where everybody may put files (sticky and
// writable by all) must be the user's own too. Otherwise somebody else chose where the user's
// settings go, and could make the program rewrite any file the user may write. A link the user
// made in a folder of their own (to keep the file with their dotfiles) is followed.
bool MayFollowLink(const platform::FileStatus& link, const platform::FileStatus& folder) {
    const long long user = platform::UserId();
    if (folder.owner != user) {
        return false;
    }
    const bool sharedFolder =
        (folder.permissions & kStickyBit) != 0 && (folder.permissions & kOthersWriteBit) != 0;
    return link.owner == user || !sharedFolder;
}

// The file that is really to be rewritten: the path itself, or the file its symbolic links lead
// to, each link judged by MayFollowLink where it lies. Nothing when a link may not be followed,
// leads to nothing, or the links go round.
std::optional<std::string> ResolveTarget(std::string path) {
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        const std::optional<platform::FileStatus> linkStatus =
            platform::StatusOf(path, platform::Links::Report);
        if (!linkStatus) {
            return std::nullopt;
        }
        if (linkStatus->kind == platform::FileKind::Missing) {
            // A missing file is created; a link to nothing is refused.
            return errno == ENOENT && followed == 0 ? std::optional(path) : std::nullopt;
        }
        if (linkStatus->kind != platform::FileKind::Link) {
            return path;
        }
        const std::string folder = FolderOf(path);
        const std::optional<platform::FileStatus> folderStatus = platform::StatusOf(folder);
        if (!folderStatus || folderStatus->kind == platform::FileKind::Missing ||
            !MayFollowLink(*linkStatus, *folderStatus)) {
            return std::nullopt;
        }
        const std::optional<std::string> text = platform::ReadLink(path);
        if (!text || text->empty()) {
            return std::nullopt;
        }
        path = platform::IsAbsolute(*text) ? *text : folder + "/" + *text;
    }
    return std::nullopt;
}

// The process that made a temporary of the target, from its name; nothing for any other name.
std::optional<long long> TempMaker(std::string_view name, std::string_view targetName) {
    if (!name.starts_with(targetName) || !name.substr(targetName.size()).starts_with(kTempInfix)) {
        return std::nullopt;
    }
    name.remove_prefix(targetName.size() + kTempInfix.size());
    long long pid = 0;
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
    const std::string folder = FolderOf(target);
    const std::string targetName = platform::NameOf(target);
    for (const std::string& name : platform::FolderEntries(folder)) {
        const std::optional<long long> maker = TempMaker(name, targetName);
        if (!maker || !platform::ProcessGone(*maker)) {
            continue;
        }
        const std::string path = platform::Join(folder, name);
        const std::optional<platform::FileStatus> status =
            platform::StatusOf(path, platform::Links::Report);
        if (status && status->kind == platform::FileKind::Regular &&
            status->owner == platform::UserId()) {
            platform::RemoveFile(path);
        }
    }
}

// A folder that exists and that the user may change, judged as platform::CanWrite judges (on
// Linux a folder without any write bit is read-only, also for root).
bool WritableFolder(const std::string& folder) {
    const std::optional<platform::FileStatus> status = platform::StatusOf(folder);
    return status && status->kind == platform::FileKind::Folder &&
           platform::CanWrite(folder, *status);
}

std::string TempNameCandidate(const std::string& target, int attempt) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return target + std::string(kTempInfix) + std::to_string(platform::ProcessId()) +
           kTempNameSeparator + std::to_string(ticks) + kTempNameSeparator +
           std::to_string(attempt);
}

} // namespace

ReadStatus ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    Descriptor fd(OpenForReading(path));
    if (!fd.Valid()) {
        return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    }
    const std::optional<platform::FileStatus> status = platform::StatusOf(fd.Get());
    if (!status || status->kind != platform::FileKind::Regular) {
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

    if (!WritableFolder(FolderOf(*target))) {
        return false;
    }

    std::string former;
    std::optional<platform::FileStatus> formerStatus;
    {
        Descriptor fd(OpenForReading(*target));
        if (fd.Valid()) {
            const std::optional<platform::FileStatus> status = platform::StatusOf(fd.Get());
            if (!status || status->kind != platform::FileKind::Regular ||
                !platform::CanWrite(*target, *status) || !ReadAll(fd.Get(), former)) {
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
        out.Reset(platform::CreateNewFile(tempPath, kNewFileMode));
        if (!out.Valid() && errno != EEXIST) {
            return false;
        }
    }
    if (!out.Valid()) {
        return false;
    }

    // The former file's permission bits (and its owner, for root) are kept; a plain user's copy
    // of someone else's file simply becomes theirs, as with any editor that saves by renaming.
    bool ok = !formerStatus || platform::KeepAttributes(*formerStatus, out.Get());
    ok = ok && WriteAll(out.Get(), contents) && platform::FlushToDisk(out.Get());
    ok = out.Close() && ok;
    ok = ok && platform::MoveIntoPlace(tempPath, *target);
    if (!ok) {
        platform::RemoveFile(tempPath);
        return false;
    }
    return true;
}

bool CanWriteInFolder(const std::string& folder) {
    return WritableFolder(folder);
}

bool MakeFolders(const std::string& folder) {
    const std::optional<platform::FileStatus> status = platform::StatusOf(folder);
    if (!status) {
        return false;
    }
    if (status->kind != platform::FileKind::Missing) {
        return status->kind == platform::FileKind::Folder;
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
    return platform::MakeFolder(folder) || errno == EEXIST;
}

} // namespace safefile
