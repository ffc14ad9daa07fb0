#include "settings/safefile.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/replace.h"

#include <cerrno>
#include <optional>

namespace settings::safefile {
namespace {

// Permission bits of a newly created file, before the process's umask.
constexpr unsigned kNewFileMode = 0644;

// A folder that exists and that the user may change, judged as platform::CanWrite judges (on
// Linux a folder without any write bit is read-only, also for root).
bool WritableFolder(const std::string& folder) {
    const std::optional<platform::FileStatus> status = platform::StatusOf(folder);
    return status && status->kind == platform::FileKind::Folder &&
           platform::CanWrite(folder, *status);
}

} // namespace

ReadStatus ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    // Never blocking, so that a FIFO put in place of the file cannot stall the program.
    const platform::FileDescriptor fd =
        platform::FileDescriptor::Owned(platform::OpenForReading(path, platform::Blocking::Never));
    if (!fd.Valid()) {
        return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    }
    const std::optional<platform::FileStatus> status = platform::StatusOf(fd.Get());
    if (!status || status->kind != platform::FileKind::Regular) {
        return ReadStatus::Failed;
    }
    if (!platform::ReadAll(fd.Get(), bytes, kMaxFileBytes)) {
        bytes.clear();
        return ReadStatus::Failed;
    }
    return ReadStatus::Read;
}

bool RewriteFile(const std::string& path,
                 const std::function<std::string(std::string_view former)>& edit) {
    // A link that leads to nothing is refused: the settings are not made somewhere new.
    platform::Replacement replacement =
        platform::Replacement::Begin(path, {kNewFileMode, platform::LinkToNothing::Refused});
    if (!replacement.Started()) {
        return false;
    }
    std::string former;
    if (replacement.Replaces() &&
        ReadWholeFile(replacement.Target(), former) == ReadStatus::Failed) {
        return false;
    }
    const std::string contents = edit(former);
    return platform::WriteAll(replacement.Descriptor(), contents) == contents.size() &&
           replacement.Commit();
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

} // namespace settings::safefile
