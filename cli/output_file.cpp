#include "cli/output_file.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace table {
namespace {

// The kernel's own limit on links followed in one path lookup.
constexpr int kMaxLinksFollowed = 40;
// Fresh temporary names tried before giving up on the folder.
constexpr int kTempNameAttempts = 100;
constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomNameCharacters = 8;
// Permission bits of a new file before the umask, as any program creates one.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kAnyWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
// How standard output is named in messages.
constexpr std::string_view kStandardOutputName = "standard output";

std::string SystemText(int error) {
    return std::system_category().message(error);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path that a write through `path` reaches: links followed one by one, so that a dangling
// link leads to the file it names. Sets errno and gives nothing on failure.
std::optional<std::string> FollowLinks(std::string path) {
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) {
            return path;
        }
        std::vector<char> target(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            errno = length < 0 ? errno : ENAMETOOLONG;
            return std::nullopt;
        }
        std::string next(target.data(), static_cast<std::size_t>(length));
        path = next.starts_with('/') ? next : FolderOf(path) + "/" + next;
    }
    errno = ELOOP;
    return std::nullopt;
}

// A hidden name beside the target, so that a temporary left by a killed run is not taken for a
// table by "*.csv".
std::string TempNameFor(const std::string& target, std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
    std::string name = FolderOf(target) + "/." + NameOf(target) + ".";
    for (std::size_t i = 0; i < kRandomNameCharacters; ++i) {
        name.push_back(kNameCharacters[pick(random)]);
    }
    return name + ".tmp";
}

// Whether the user could write the file or folder with a shell's ">": its permissions allow it,
// and it is not read-only by its mode. Root passes every access() test, so a file or folder
// without any write bit is taken as made read-only on purpose, also for root.
bool Writable(const std::string& path, const struct stat& status) {
    return (status.st_mode & kAnyWriteBits) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// Removing the temporary file when a signal ends the run part way (POSIX signals): a shutdown or
// `kill` (SIGTERM), the terminal gone (SIGHUP), Ctrl+C (SIGINT), or the file size limit reached
// (SIGXFSZ). The handler removes the temporary and ends the process by the same signal, so that
// its caller sees the usual status. A handler can reach only what was put in place before it
// runs, so the temporary's path is kept in the one place below, filled while these signals are
// held back; the program writes one output at a time.
namespace removal {

constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGXFSZ};

struct Pending {
    char path[PATH_MAX] = {};
    volatile std::sig_atomic_t armed = 0;
    std::array<struct sigaction, kEndingSignals.size()> previous{};
    std::array<bool, kEndingSignals.size()> installed{};
};

// The one per process that signal handlers require.
Pending pending;

extern "C" void RemoveTemporaryAndEnd(int number) {
    const int savedErrno = errno;
    if (pending.armed != 0) {
        ::unlink(pending.path);
    }
    // The handler was reset to the default on entry: the signal, raised again, ends the process
    // as soon as the handler returns.
    ::raise(number);
    errno = savedErrno;
}

// Holds the ending signals back for its lifetime.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int number : kEndingSignals) {
            sigaddset(&held, number);
        }
        ::sigprocmask(SIG_BLOCK, &held, &former_);
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &former_, nullptr); }

private:
    sigset_t former_{};
};

// The temporary at path is removed if a signal ends the run; call while SignalsHeld. A signal
// that the process ignores (nohup, a background job's Ctrl+C) stays ignored.
void Arm(const std::string& path) {
    if (pending.armed != 0 || path.size() >= sizeof pending.path) {
        return;
    }
    std::memcpy(pending.path, path.c_str(), path.size() + 1);
    struct sigaction action {};
    action.sa_handler = &RemoveTemporaryAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        struct sigaction current {};
        pending.installed[i] = ::sigaction(kEndingSignals[i], nullptr, &current) == 0 &&
                               current.sa_handler != SIG_IGN &&
                               ::sigaction(kEndingSignals[i], &action, &pending.previous[i]) == 0;
    }
    pending.armed = 1;
}

// The temporary is gone or in place: signals end the run as before.
void Disarm(const std::string& path) {
    const SignalsHeld held;
    if (pending.armed == 0 || path != pending.path) {
        return;
    }
    pending.armed = 0;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (pending.installed[i]) {
            ::sigaction(kEndingSignals[i], &pending.previous[i], nullptr);
        }
    }
}

} // namespace removal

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
    struct stat reached {};
    if (::stat(path.c_str(), &reached) == 0 && !S_ISREG(reached.st_mode)) {
        if (S_ISDIR(reached.st_mode)) {
            out.Fail("cannot write " + path, EISDIR);
            return out;
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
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

    struct stat former {};
    const bool exists = ::stat(target->c_str(), &former) == 0;
    if (!exists && errno != ENOENT) {
        out.Fail("cannot write " + path, errno);
        return out;
    }
    if (exists && (!S_ISREG(former.st_mode) || !Writable(*target, former))) {
        // Something else came meanwhile, or a file the user may not (or would not) overwrite.
        out.Fail("cannot write " + path, S_ISDIR(former.st_mode) ? EISDIR : EACCES);
        return out;
    }
    const std::string folder = FolderOf(*target);
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) == 0 && !Writable(folder, folderStatus)) {
        out.Fail("cannot create a file in " + folder, EACCES);
        return out;
    }

    // A signal between the temporary's creation and the note of its path would leave it behind.
    const removal::SignalsHeld held;
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < kTempNameAttempts && !out.fd_.Valid(); ++attempt) {
        std::string candidate = TempNameFor(*target, random);
        const int fd =
            ::open(candidate.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, kNewFileMode);
        if (fd < 0 && errno != EEXIST) {
            out.Fail("cannot create a file in " + FolderOf(*target), errno);
            return out;
        }
        if (fd >= 0) {
            out.fd_ = FileDescriptor::Owned(fd);
            out.tempPath_ = std::move(candidate);
            removal::Arm(out.tempPath_);
        }
    }
    if (!out.fd_.Valid()) {
        out.Fail("cannot create a file in " + FolderOf(*target), EEXIST);
        return out;
    }
    if (exists) {
        if (::fchmod(out.fd_.Get(), former.st_mode & kPermissionBits) != 0) {
            out.Fail("cannot set the permissions of " + path, errno);
            out.Abandon();
            return out;
        }
        if (former.st_uid != ::geteuid() || former.st_gid != ::getegid()) {
            // Only root may give a file away; anyone else's copy becomes theirs, as with any
            // editor that saves by renaming.
            [[maybe_unused]] const int ignored =
                ::fchown(out.fd_.Get(), former.st_uid, former.st_gid);
        }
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
        failure_ = what + ": " + SystemText(error);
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
    if (::fsync(fd_.Get()) != 0) {
        Fail("cannot write " + target_, errno);
        Abandon();
        return false;
    }
    if (!fd_.Close()) {
        Fail("cannot write " + target_, errno);
        Abandon();
        return false;
    }
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        Fail("cannot replace " + target_, errno);
        Abandon();
        return false;
    }
    removal::Disarm(std::exchange(tempPath_, {}));
    // Makes the rename itself survive a power cut. The new file is whole and in place either
    // way, so a failure here is not worth failing the run for.
    const FileDescriptor folder = FileDescriptor::Owned(
        ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Valid()) {
        ::fsync(folder.Get());
    }
    return true;
}

void OutputFile::Abandon() {
    fd_.Close();
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        removal::Disarm(std::exchange(tempPath_, {}));
    }
}

} // namespace table
