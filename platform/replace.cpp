#include "platform/replace.h"

#include "platform/ending.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <cerrno>
#include <charconv>
#include <random>
#include <string_view>
#include <utility>

namespace platform {
namespace {

// The kernel's own limit on links followed in one path lookup.
constexpr int kMaxLinksFollowed = 40;
// The user number of root, who owns the system's own folders.
constexpr long long kRootUser = 0;
// A folder's mode bits: files only their owners may remove or rename (sticky), and open to
// the files of the group's members and of everybody.
constexpr unsigned kStickyBit = 01000;
constexpr unsigned kGroupWriteBit = 0020;
constexpr unsigned kOthersWriteBit = 0002;

// Fresh temporary names tried before giving up on the folder.
constexpr int kTempNameAttempts = 100;
// A temporary is named ".NAME.PID-XXXXXXXX.tmp": hidden, after its file, and after the process
// that writes it, so that a later run can tell a temporary of a run killed outright.
constexpr char kHiddenMark = '.';
constexpr char kPidEnd = '-';
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomNameCharacters = 8;

std::string TempNameFor(const std::string& target, std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
    std::string name(1, kHiddenMark);
    name += NameOf(target);
    name += kHiddenMark;
    name += std::to_string(ProcessId());
    name += kPidEnd;
    for (std::size_t i = 0; i < kRandomNameCharacters; ++i) {
        name.push_back(kNameCharacters[pick(random)]);
    }
    name += kTempSuffix;
    return Join(FolderOf(target), name);
}

// The process that made a temporary of the target, from its name; nothing for any other name.
std::optional<long long> TempMaker(std::string_view name, std::string_view targetName) {
    const std::size_t prefix = 1 + targetName.size() + 1;
    if (name.size() < prefix + kTempSuffix.size() || name[0] != kHiddenMark ||
        name.substr(1, targetName.size()) != targetName || name[prefix - 1] != kHiddenMark ||
        !name.ends_with(kTempSuffix)) {
        return std::nullopt;
    }
    name.remove_prefix(prefix);
    name.remove_suffix(kTempSuffix.size());
    // At least one digit of the process number, the separator and the random characters.
    if (name.size() < 2 + kRandomNameCharacters) {
        return std::nullopt;
    }
    name.remove_suffix(kRandomNameCharacters);
    if (name.back() != kPidEnd) {
        return std::nullopt;
    }
    name.remove_suffix(1);
    long long pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || pid <= 0 || end != name.data() + name.size()) {
        return std::nullopt;
    }
    return pid;
}

// Removes the temporaries that replacements of the target left when their process was killed
// outright: files of the user's own beside the target, named as TempNameFor names them, whose
// process no longer exists. A living process's temporary is its replacement under way.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string targetName = NameOf(target);
    for (const std::string& name : FolderEntries(folder)) {
        const std::optional<long long> maker = TempMaker(name, targetName);
        if (!maker || !ProcessGone(*maker)) {
            continue;
        }
        const std::string path = Join(folder, name);
        const std::optional<FileStatus> status = StatusOf(path, Links::Report);
        if (status && status->kind == FileKind::Regular && status->owner == UserId()) {
            RemoveFile(path);
        }
    }
}

LinkResolution Failed(int error) {
    LinkResolution result;
    result.error = error;
    return result;
}

} // namespace

bool FollowsLink(const FileStatus& link, const FileStatus& folder) {
    const long long user = UserId();
    if (folder.owner == user) {
        const bool openToAll =
            (folder.permissions & kStickyBit) != 0 && (folder.permissions & kOthersWriteBit) != 0;
        return link.owner == user || !openToAll;
    }
    return folder.owner == kRootUser && (folder.permissions & kGroupWriteBit) == 0 &&
           (folder.permissions & kOthersWriteBit) == 0;
}

LinkResolution ResolveLinks(const std::string& path, LinkToNothing linkToNothing) {
    std::string current = path;
    std::string lastLink;
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        const std::optional<FileStatus> status = StatusOf(current, Links::Report);
        if (!status) {
            return Failed(errno);
        }
        if (status->kind == FileKind::Missing) {
            const int error = errno;
            if (followed > 0) {
                // The system's own links (/proc/self/fd/1 to a pipe) lead somewhere that has no
                // name: the system follows the link that was judged last by itself.
                const std::optional<FileStatus> reached = StatusOf(lastLink);
                if (reached && reached->kind != FileKind::Missing) {
                    return {lastLink, {}, 0};
                }
            }
            if (error != ENOENT || (followed > 0 && linkToNothing == LinkToNothing::Refused)) {
                return Failed(error);
            }
            return {current, {}, 0};
        }
        if (status->kind != FileKind::Link) {
            return {current, {}, 0};
        }
        const std::string folder = FolderOf(current);
        const std::optional<FileStatus> folderStatus = StatusOf(folder);
        if (!folderStatus || folderStatus->kind != FileKind::Folder) {
            return Failed(folderStatus ? ENOTDIR : errno);
        }
        if (!FollowsLink(*status, *folderStatus)) {
            LinkResolution refused = Failed(EACCES);
            refused.refusedLink = current;
            return refused;
        }
        const std::optional<std::string> text = ReadLink(current);
        if (!text || text->empty()) {
            return Failed(text ? ENOENT : errno);
        }
        lastLink = current;
        current = IsAbsolute(*text) ? *text : Join(folder, *text);
    }
    return Failed(ELOOP);
}

Replacement Replacement::Begin(const std::string& path, const ReplaceRules& rules) {
    Replacement replacement;
    const LinkResolution resolved = ResolveLinks(path, rules.linkToNothing);
    if (!resolved.target) {
        if (!resolved.refusedLink.empty()) {
            replacement.Fail(ReplaceStep::Link, resolved.refusedLink, resolved.error);
        } else {
            replacement.Fail(ReplaceStep::Path, path, resolved.error);
        }
        return replacement;
    }
    replacement.target_ = *resolved.target;
    if (replacement.CheckTarget(path) && replacement.CreateTemporary(rules.newFileMode) &&
        replacement.former_ && !KeepAttributes(*replacement.former_, replacement.fd_.Get())) {
        replacement.Fail(ReplaceStep::Permissions, path, errno);
        replacement.Abandon();
    }
    return replacement;
}

// Whether the target may be replaced: nothing there, or a regular file that the user may
// change, in a folder that takes new files.
bool Replacement::CheckTarget(const std::string& path) {
    const std::optional<FileStatus> former = StatusOf(target_);
    if (!former || (former->kind == FileKind::Missing && errno != ENOENT)) {
        Fail(ReplaceStep::Path, path, errno);
        return false;
    }
    if (former->kind != FileKind::Missing) {
        if (former->kind != FileKind::Regular || !CanWrite(target_, *former)) {
            // Something else came meanwhile, or a file the user may not (or would not) change.
            Fail(ReplaceStep::Path, path, former->kind == FileKind::Folder ? EISDIR : EACCES);
            return false;
        }
        former_ = former;
    }
    const std::string folder = FolderOf(target_);
    const std::optional<FileStatus> folderStatus = StatusOf(folder);
    if (folderStatus && folderStatus->kind != FileKind::Missing &&
        !CanWrite(folder, *folderStatus)) {
        Fail(ReplaceStep::Folder, folder, EACCES);
        return false;
    }
    return true;
}

bool Replacement::CreateTemporary(unsigned mode) {
    RemoveStaleTemporaries(target_);
    if (const int fd = CreateUnnamed(FolderOf(target_), mode); fd >= 0) {
        fd_ = FileDescriptor::Owned(fd);
        unnamed_ = true;
        return true;
    }
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        std::string candidate = TempNameFor(target_, random);
        // Removed again if a signal ends the run before the file is in place.
        const int fd = CreateRemovedOnEnd(candidate, mode);
        if (fd >= 0) {
            fd_ = FileDescriptor::Owned(fd);
            tempPath_ = std::move(candidate);
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    Fail(ReplaceStep::Folder, FolderOf(target_), errno);
    return false;
}

Replacement::Replacement(Replacement&& other) noexcept
    : fd_(std::move(other.fd_)), target_(std::move(other.target_)),
      tempPath_(std::exchange(other.tempPath_, {})), unnamed_(other.unnamed_),
      former_(std::move(other.former_)), step_(other.step_),
      failedPath_(std::move(other.failedPath_)), error_(other.error_) {}

Replacement& Replacement::operator=(Replacement&& other) noexcept {
    if (this != &other) {
        Abandon();
        fd_ = std::move(other.fd_);
        target_ = std::move(other.target_);
        tempPath_ = std::exchange(other.tempPath_, {});
        unnamed_ = other.unnamed_;
        former_ = std::move(other.former_);
        step_ = other.step_;
        failedPath_ = std::move(other.failedPath_);
        error_ = other.error_;
    }
    return *this;
}

Replacement::~Replacement() {
    Abandon();
}

void Replacement::Fail(ReplaceStep step, std::string path, int error) {
    if (step_ == ReplaceStep::None) {
        step_ = step;
        failedPath_ = std::move(path);
        error_ = error;
    }
}

// The unnamed temporary gets a fresh hidden name and takes the target's place at once.
bool Replacement::PutUnnamedFileInPlace() {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        if (PutUnnamedInPlace(fd_.Get(), TempNameFor(target_, random), target_)) {
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return false;
}

bool Replacement::Commit() {
    if (step_ != ReplaceStep::None || !fd_.Valid()) {
        Abandon();
        return false;
    }
    if (unnamed_) {
        if (!FlushToDisk(fd_.Get())) {
            Fail(ReplaceStep::Write, target_, errno);
        } else if (!PutUnnamedFileInPlace()) {
            Fail(ReplaceStep::Move, target_, errno);
        }
        // Flushed to the disk already: a close cannot lose what is in place now.
        fd_.Close();
        return step_ == ReplaceStep::None;
    }
    if (!FlushToDisk(fd_.Get()) || !fd_.Close()) {
        Fail(ReplaceStep::Write, target_, errno);
        Abandon();
        return false;
    }
    if (!MoveIntoPlace(tempPath_, target_)) {
        Fail(ReplaceStep::Move, target_, errno);
        Abandon();
        return false;
    }
    ForgetOnEnd(std::exchange(tempPath_, {}));
    return true;
}

void Replacement::Abandon() {
    fd_.Close();
    if (!tempPath_.empty()) {
        RemoveFile(tempPath_);
        ForgetOnEnd(std::exchange(tempPath_, {}));
    }
}

} // namespace platform
