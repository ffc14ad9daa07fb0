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

// Fresh temporary names tried before giving up on the folder.
constexpr int kTempNameAttempts = 100;
// A temporary is named ".NAME.PID-XXXXXXXX.tmp": hidden, after its file, and after the process
// that writes it, so that a later run can tell a temporary of a run killed outright.
constexpr char kHiddenMark = '.';
constexpr char kPidEnd = '-';
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomNameCharacters = 8;

// A fresh name for a temporary of the file of that name, in the same folder.
std::string TempNameFor(const std::string& targetName, std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
    std::string name(1, kHiddenMark);
    name += targetName;
    name += kHiddenMark;
    name += std::to_string(ProcessId());
    name += kPidEnd;
    for (std::size_t i = 0; i < kRandomNameCharacters; ++i) {
        name.push_back(kNameCharacters[pick(random)]);
    }
    name += kTempSuffix;
    return name;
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

} // namespace

Replacement Replacement::Begin(const std::string& path, const ReplaceRules& rules) {
    Replacement replacement;
    LinkResolution resolved = ResolveLinks(path, rules.linkToNothing);
    if (!resolved.target) {
        if (!resolved.refusedLink.empty()) {
            replacement.Fail(ReplaceStep::Link, resolved.refusedLink, resolved.error);
        } else {
            replacement.Fail(ReplaceStep::Path, path, resolved.error);
        }
        return replacement;
    }
    replacement.target_ = *resolved.target;
    replacement.folder_ = std::move(resolved.folder);
    replacement.name_ = std::move(resolved.name);
    if (!replacement.folder_.Valid()) {
        // A folder on the way is missing, or a link of the system's own leads to something
        // without a name (a pipe), which cannot be replaced.
        if (resolved.error == ENOENT) {
            replacement.Fail(ReplaceStep::Folder, FolderOf(replacement.target_), ENOENT);
        } else {
            replacement.Fail(ReplaceStep::Path, path, EACCES);
        }
        return replacement;
    }
    if (replacement.CheckTarget(path) && replacement.CreateTemporary(rules.newFileMode) &&
        replacement.former_ && !KeepAttributes(*replacement.former_, replacement.fd_.Get())) {
        replacement.Fail(ReplaceStep::Permissions, path, errno);
        replacement.Abandon();
    }
    return replacement;
}

// Whether the target may be replaced: nothing there, or a regular file that the user may
// change, in a folder that takes new files. A link there now came meanwhile, after the walk,
// and is refused as anything else that is not a regular file.
bool Replacement::CheckTarget(const std::string& path) {
    const std::optional<FileStatus> former = folder_.StatusOf(name_);
    if (!former || (former->kind == FileKind::Missing && errno != ENOENT)) {
        Fail(ReplaceStep::Path, path, errno);
        return false;
    }
    if (former->kind != FileKind::Missing) {
        if (former->kind != FileKind::Regular || !folder_.CanWrite(name_, *former)) {
            // Something else came meanwhile, or a file the user may not (or would not) change.
            Fail(ReplaceStep::Path, path, former->kind == FileKind::Folder ? EISDIR : EACCES);
            return false;
        }
        former_ = former;
    }
    const std::optional<FileStatus> folderStatus = folder_.Status();
    if (folderStatus && folderStatus->kind != FileKind::Missing && !folder_.CanWrite()) {
        Fail(ReplaceStep::Folder, FolderOf(target_), EACCES);
        return false;
    }
    return true;
}

// Removes the temporaries that replacements of the target left when their process was killed
// outright: files of the user's own beside the target, named as TempNameFor names them, whose
// process no longer exists. A living process's temporary is its replacement under way.
void Replacement::RemoveStaleTemporaries() const {
    for (const std::string& name : folder_.Entries()) {
        const std::optional<long long> maker = TempMaker(name, name_);
        if (!maker || !ProcessGone(*maker)) {
            continue;
        }
        const std::optional<FileStatus> status = folder_.StatusOf(name);
        if (status && status->kind == FileKind::Regular && status->owner == UserId()) {
            folder_.RemoveFile(name);
        }
    }
}

bool Replacement::CreateTemporary(unsigned mode) {
    RemoveStaleTemporaries();
    if (const int fd = CreateUnnamed(folder_, mode); fd >= 0) {
        fd_ = FileDescriptor::Owned(fd);
        unnamed_ = true;
        return true;
    }
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        std::string candidate = TempNameFor(name_, random);
        // Removed again if a signal ends the run before the file is in place.
        const int fd = CreateRemovedOnEnd(folder_, candidate, mode);
        if (fd >= 0) {
            fd_ = FileDescriptor::Owned(fd);
            tempName_ = std::move(candidate);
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
      folder_(std::move(other.folder_)), name_(std::move(other.name_)),
      tempName_(std::exchange(other.tempName_, {})), unnamed_(other.unnamed_),
      former_(std::move(other.former_)), step_(other.step_),
      failedPath_(std::move(other.failedPath_)), error_(other.error_) {}

Replacement& Replacement::operator=(Replacement&& other) noexcept {
    if (this != &other) {
        Abandon();
        fd_ = std::move(other.fd_);
        target_ = std::move(other.target_);
        folder_ = std::move(other.folder_);
        name_ = std::move(other.name_);
        tempName_ = std::exchange(other.tempName_, {});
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
        if (PutUnnamedInPlace(fd_.Get(), folder_, TempNameFor(name_, random), name_)) {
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
    if (!folder_.MoveIntoPlace(tempName_, name_)) {
        Fail(ReplaceStep::Move, target_, errno);
        Abandon();
        return false;
    }
    ForgetOnEnd(folder_, std::exchange(tempName_, {}));
    return true;
}

void Replacement::Abandon() {
    fd_.Close();
    if (!tempName_.empty()) {
        folder_.RemoveFile(tempName_);
        ForgetOnEnd(folder_, std::exchange(tempName_, {}));
    }
}

int Replacement::OpenFormer() const {
    if (!former_ || !folder_.Valid()) {
        errno = ENOENT;
        return -1;
    }
    return folder_.OpenForReading(name_, Blocking::Never);
}

} // namespace platform
