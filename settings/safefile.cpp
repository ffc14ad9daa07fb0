#include "settings/safefile.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <unistd.h>

namespace safefile {
namespace {

constexpr std::size_t kReadChunkBytes = 4096;

// A fresh temporary name is tried this many times before giving up on the folder.
constexpr int kTempNameAttempts = 100;

// Permission bits of a newly created file, before the process's umask.
constexpr unsigned kNewFileMode = 0644;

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

// The file that is really to be rewritten: the target of a symbolic link, the path itself
// otherwise. Nothing when a link cannot be resolved.
std::optional<std::string> ResolveTarget(const std::string& path) {
    const std::optional<platform::FileStatus> status =
        platform::StatusOf(path, platform::Links::Report);
    if (!status) {
        return std::nullopt;
    }
    if (status->kind == platform::FileKind::Missing) {
        return errno == ENOENT ? std::optional(path) : std::nullopt;
    }
    if (status->kind != platform::FileKind::Link) {
        return path;
    }
    return platform::ResolvedPath(path);
}

// A folder that exists and that the user may change, judged as CanWrite judges.
bool WritableFolder(const std::string& folder) {
    const std::optional<platform::FileStatus> status = platform::StatusOf(folder);
    return status && status->kind == platform::FileKind::Folder &&
           platform::CanWrite(folder, *status);
}

std::string TempNameCandidate(const std::string& target, int attempt) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return target + ".tmp-" + std::to_string(platform::ProcessId()) + "-" + std::to_string(ticks) +
           "-" + std::to_string(attempt);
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

    if (!WritableFolder(platform::FolderOf(*target))) {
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
    const std::string parent = platform::FolderOf(folder);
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
