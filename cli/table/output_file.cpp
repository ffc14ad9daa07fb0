#include "cli/table/output_file.h"

#include "platform/ending.h"
#include "platform/error_text.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cerrno>
#include <optional>
#include <random>
#include <unistd.h>
#include <utility>

namespace table {
namespace {

// The kernel's own limit on links followed in one path lookup.
constexpr int kMaxLinksFollowed = 40;
// Fresh temporary names tried before giving up on the folder.
constexpr int kTempNameAttempts = 100;
constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomNameCharacters = 8;
// Permission bits of a new file before the umask, as any program creates one.
constexpr unsigned kNewFileMode = 0666;
// How standard output is named in messages.
constexpr std::string_view kStandardOutputName = "standard output";

using platform::FolderOf;

// The path that a write through `path` reaches: links followed one by one, so that a dangling
// link leads to the file it names. Sets errno and gives nothing on failure.
std::optional<std::string> FollowLinks(std::string path) {
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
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
        const std::optional<std::string> next = platform::ReadLink(path);
        if (!next) {
            return std::nullopt;
        }
        path = platform::IsAbsolute(*next) ? *next : platform::Join(FolderOf(path), *next);
    }
    errno = ELOOP;
    return std::nullopt;
}

// A hidden name beside the target, so that a temporary left by a killed run is not taken for a
// table by "*.csv".
std::string TempNameFor(const std::string& target, std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
    std::string hidden = ".";
    hidden += platform::NameOf(target);
    hidden += '.';
    std::string name = platform::Join(FolderOf(target), hidden);
    for (std::size_t i = 0; i < kRandomNameCharacters; ++i) {
        name.push_back(kNameCharacters[pick(random)]);
    }
    return name + ".tmp";
}

// Whether the user could write the file or folder with a shell's ">" (platform::CanWrite: on
// Linux a file or folder without any write bit is taken as made read-only on purpose, also for
// root).
bool Writable(const std::string& path, const std::optional<platform::FileStatus>& status) {
    return status && platform::CanWrite(path, *status);
}

} // namespace

OutputFile OutputFile::Open(const std::string& path) {
    OutputFile out;
    if (path == "-") {
        out.fd_ = FileDescriptor::Borrowed(STDOUT_FILENO);
        out.name_ = kStandardOutputName;
        return out;
    }
    out.name_ = path;
    // A device or a pipe is written directly, found as the kernel finds it: "/dev/stdout" leads
    // through /proc to a pipe that has no name to follow.
    const std::optional<platform::FileStatus> reached = platform::StatusOf(path);
    if (reached && reached->kind != platform::FileKind::Missing &&
        reached->kind != platform::FileKind::Regular) {
        if (reached->kind == platform::FileKind::Folder) {
            out.Fail("cannot write " + path, EISDIR);
            return out;
        }
        const int fd = platform::OpenForWriting(path);
        if (fd < 0) {
            out.Fail("cannot write " + path, errno);
        }
        out.fd_ = FileDescriptor::Owned(fd);
        out.target_ = path;
        return out;
    }
    const std::optional<std::string> target = FollowLinks(path);
    if (!target) {
        out.Fail("cannot write " + path, errno);
        return out;
    }
    out.target_ = *target;

    const std::optional<platform::FileStatus> former = platform::StatusOf(*target);
    if (!former || (former->kind == platform::FileKind::Missing && errno != ENOENT)) {
        out.Fail("cannot write " + path, errno);
        return out;
    }
    const bool exists = former->kind != platform::FileKind::Missing;
    if (exists && (former->kind != platform::FileKind::Regular || !Writable(*target, former))) {
        // Something else came meanwhile, or a file the user may not (or would not) overwrite.
        out.Fail("cannot write " + path,
                 former->kind == platform::FileKind::Folder ? EISDIR : EACCES);
        return out;
    }
    const std::string folder = FolderOf(*target);
    const std::optional<platform::FileStatus> folderStatus = platform::StatusOf(folder);
    if (folderStatus && folderStatus->kind != platform::FileKind::Missing &&
        !Writable(folder, folderStatus)) {
        out.Fail("cannot create a file in " + folder, EACCES);
        return out;
    }

    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < kTempNameAttempts && !out.fd_.Valid(); ++attempt) {
        std::string candidate = TempNameFor(*target, random);
        // Removed again if a signal ends the run before the file is in place.
        const int fd = platform::CreateRemovedOnEnd(candidate, kNewFileMode);
        if (fd < 0 && errno != EEXIST) {
            out.Fail("cannot create a file in " + FolderOf(*target), errno);
            return out;
        }
        if (fd >= 0) {
            out.fd_ = FileDescriptor::Owned(fd);
            out.tempPath_ = std::move(candidate);
        }
    }
    if (!out.fd_.Valid()) {
        out.Fail("cannot create a file in " + FolderOf(*target), EEXIST);
        return out;
    }
    // Only root may give a file away; anyone else's copy becomes theirs, as with any editor
    // that saves by renaming.
    if (exists && !platform::KeepAttributes(*former, out.fd_.Get())) {
        out.Fail("cannot set the permissions of " + path, errno);
        out.Abandon();
        return out;
    }
    return out;
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::move(other.fd_)), name_(std::move(other.name_)), target_(std::move(other.target_)),
      tempPath_(std::exchange(other.tempPath_, {})), failure_(std::move(other.failure_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        Abandon();
        fd_ = std::move(other.fd_);
        name_ = std::move(other.name_);
        target_ = std::move(other.target_);
        tempPath_ = std::exchange(other.tempPath_, {});
        failure_ = std::move(other.failure_);
    }
    return *this;
}

OutputFile::~OutputFile() {
    Abandon();
}

void OutputFile::Fail(const std::string& what, int error) {
    if (failure_.empty()) {
        failure_ = what + ": " + platform::ErrorText(error);
    }
}

void OutputFile::WriteFailed(int error) {
    Fail("cannot write " + name_, error);
    Abandon();
}

bool OutputFile::Commit() {
    if (!failure_.empty() || !fd_.Valid()) {
        Abandon();
        return false;
    }
    if (tempPath_.empty()) {
        // Standard output or a device: nothing to put in place. Closing tells of a late error
        // of a device we opened; standard output belongs to the process and stays open.
        if (!fd_.Close()) {
            Fail("cannot write " + target_, errno);
            return false;
        }
        return true;
    }
    if (!platform::FlushToDisk(fd_.Get())) {
        Fail("cannot write " + target_, errno);
        Abandon();
        return false;
    }
    if (!fd_.Close()) {
        Fail("cannot write " + target_, errno);
        Abandon();
        return false;
    }
    if (!platform::MoveIntoPlace(tempPath_, target_)) {
        Fail("cannot replace " + target_, errno);
        Abandon();
        return false;
    }
    platform::ForgetOnEnd(std::exchange(tempPath_, {}));
    return true;
}

void OutputFile::Abandon() {
    fd_.Close();
    if (!tempPath_.empty()) {
        platform::RemoveFile(tempPath_);
        platform::ForgetOnEnd(std::exchange(tempPath_, {}));
    }
}

} // namespace table
