#include "settings/safefile.h"

#include "platform/files.h"
#include "platform/links.h"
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

// The whole regular file open as fd, or Failed.
ReadStatus ReadWholeOpenFile(const platform::FileDescriptor& fd, std::string& bytes) {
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

} // namespace

ReadStatus ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    // Never blocking, so that a FIFO put in place of the file cannot stall the program.
    const platform::FileDescriptor fd =
        platform::FileDescriptor::Owned(platform::OpenForReading(path, platform::Blocking::Never));
    if (!fd.Valid()) {
        return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    }
    return ReadWholeOpenFile(fd, bytes);
}

bool RewriteFile(const std::string& path,
                 const std::function<std::optional<std::string>(std::string_view former)>& edit) {
    // A link that leads to nothing is refused: the settings are not made somewhere new.
    platform::Replacement replacement =
        platform::Replacement::Begin(path, {kNewFileMode, platform::LinkToNothing::Refused});
    if (!replacement.Started()) {
        return false;
    }
    // The former file is read where the replacement found it, in the folder it holds.
    std::string former;
    if (replacement.Replaces() &&
        ReadWholeOpenFile(platform::FileDescriptor::Owned(replacement.OpenFormer()), former) !=
            ReadStatus::Read) {
        return false;
    }
    const std::optional<std::string> contents = edit(former);
    return contents &&
           platform::WriteAll(replacement.Descriptor(), *contents) == contents->size() &&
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
    // Made in the folder above as the walk to it reached it, every link on the way judged as
    // RewriteFile judges links: a link somebody else planted leads no new folder elsewhere.
    // Judged as RewriteFile judges too, so that root leaves a read-only folder alone.
    const platform::HeldFolder above = platform::ReachFolder(parent);
    if (!above.Valid() || !above.CanWrite()) {
        return false;
    }
    // Another copy may have made it meanwhile.
    return above.MakeFolder(platform::NameOf(folder)) || errno == EEXIST;
}

} // namespace settings::safefile
