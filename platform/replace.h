#pragma once

#include "platform/files.h"
#include "platform/held_folder.h"
#include "platform/links.h"

#include <optional>
#include <string>

// Files replaced as a whole or not at all: the settings file and the tool's output. The new bytes
// go into a fresh temporary file beside the file, which Commit() flushes to the disk and puts in
// the file's place in one step, so that at every moment the path names either the whole former
// file or the whole new one, also across a power cut. A failure, or a replacement dropped
// without Commit(), removes the temporary and leaves the file exactly as it was.
//
//   - A symbolic link stays a link: the file it leads to is replaced, where FollowsLink allows
//     each link on the way, in the middle of the path as at its end (platform/links.h). The
//     path is walked once, and everything after is done in the folder that walk reached, held
//     open: a folder or link swapped in on the way meanwhile changes nothing.
//   - A replaced file keeps its permission bits, and its owner where the user may set it (root);
//     a new file gets the rules' mode less the umask (or what the folder's default ACL says).
//   - A file the user may not change, a folder the user cannot create a file in, and anything
//     other than a regular file at the path are refused; a file or folder without any write bit
//     counts as read-only, also for root.
//   - The temporary has no name at all until it is put in place, where the system and the file
//     system allow (Linux: O_TMPFILE, on ext4, XFS, Btrfs, tmpfs), so that nothing can leave it
//     behind. Elsewhere it is hidden (".NAME.PID-XXXXXXXX.tmp", not matched by "*.csv"),
//     removed if a signal ends the run part way (platform/ending.h), and the temporaries of the
//     same file that runs killed outright left (the user's own, their process gone) are removed
//     by the next replacement.
namespace platform {

struct ReplaceRules {
    unsigned newFileMode = 0;
    LinkToNothing linkToNothing = LinkToNothing::Created;
};

// What stopped a replacement, for the caller's message, with the path it concerns.
enum class ReplaceStep {
    None,
    Link,        // FailedPath is a symbolic link that is not followed
    Path,        // FailedPath (as given) cannot be written: missing folder, a folder, read-only
    Folder,      // no new file can be created in the folder FailedPath
    Permissions, // the former file's permissions could not be given to the new one
    Write,       // the new bytes could not be flushed to the file FailedPath
    Move,        // the new file could not be put in the place of FailedPath
};

class Replacement {
public:
    Replacement() = default;
    // Resolves the path, checks what is there and creates the temporary. Check Started(); when
    // false, the step, path and errno say why.
    static Replacement Begin(const std::string& path, const ReplaceRules& rules);

    Replacement(Replacement&& other) noexcept;
    Replacement& operator=(Replacement&& other) noexcept;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement(); // a replacement not committed is abandoned

    bool Started() const { return fd_.Valid(); }
    // Where the new bytes go: WriteAll() them, or hand it to a writer.
    int Descriptor() const { return fd_.Get(); }
    // The file that is replaced: the path, or the file its links lead to.
    const std::string& Target() const { return target_; }
    // Whether a file is there now (else it is created).
    bool Replaces() const { return former_.has_value(); }
    // Opens the file that is replaced for reading, in the folder held, never through a link and
    // never blocking; -1 with errno set when it cannot be read (or there is none).
    int OpenFormer() const;

    ReplaceStep FailedStep() const { return step_; }
    const std::string& FailedPath() const { return failedPath_; }
    int Error() const { return error_; }

    // Flushes the new file to the disk and puts it in place. False, with the former file
    // untouched and the temporary removed, if any step fails. The descriptor is closed either
    // way.
    bool Commit();
    // Drops what was written: closes the descriptor and removes the temporary.
    void Abandon();

private:
    void Fail(ReplaceStep step, std::string path, int error);
    bool CheckTarget(const std::string& path);
    bool CreateTemporary(unsigned mode);
    void RemoveStaleTemporaries() const;
    bool PutUnnamedFileInPlace();

    FileDescriptor fd_;
    std::string target_;
    HeldFolder folder_;    // the folder of the target, held from the walk of the path on
    std::string name_;     // the target's name in it
    std::string tempName_; // empty when there is no named temporary (any more)
    bool unnamed_ = false; // the temporary has no name until Commit() puts it in place
    std::optional<FileStatus> former_;
    ReplaceStep step_ = ReplaceStep::None;
    std::string failedPath_;
    int error_ = 0;
};

} // namespace platform
