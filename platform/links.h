#pragma once

#include "platform/files.h"
#include "platform/held_folder.h"

#include <optional>
#include <string>

// Where a write through a path lands: the path is walked one name at a time, each folder on the
// way held open and the next name looked up in it, and every symbolic link met, in the middle of
// the path as at its end, is judged by FollowsLink in the folder that holds it before it is
// followed. Whatever is renamed or swapped for a link meanwhile, the walk goes on from the
// folders it holds, never from a path looked up again, so a swap between the judgement and the
// write cannot lead the write elsewhere.
//
// Linux (links_posix.cpp): openat() with O_PATH | O_NOFOLLOW, one name at a time, which sees a
// link as a link; the kernel's fs.protected_symlinks plays no part. Windows (links_win32.cpp):
// the system follows every reparse point on the way by itself (see platform/held_folder.h).
namespace platform {

// Whether a symbolic link of that status may be followed from the folder of that status:
// a link in a folder of the user's own, unless the folder is open to everybody's files (sticky
// and writable by all), where only the user's own link is followed; and a link in a folder that
// only root may change, which only root can have made. In any other folder somebody else chose
// where the link leads, and could make the user write over any file the user may write.
bool FollowsLink(const FileStatus& link, const FileStatus& folder);

// A symbolic link whose target is missing: the file it names is created (as a shell's ">"
// creates it), or the path is refused.
enum class LinkToNothing { Created, Refused };

// What a write through a path reaches.
struct LinkResolution {
    // The file reached, as a path for messages: the path itself when no link was followed.
    // Nothing when the path cannot be written through.
    std::optional<std::string> target{};
    std::string refusedLink{}; // the link that FollowsLink refused, if it was that
    int error = 0;             // errno of any other failure, or ENOENT for a missing folder
    // The folder that holds the file, held open, and the file's name in it. Not valid when a
    // folder on the way is missing (error ENOENT), or when a link of the system's own leads to
    // something that has no name (/proc/self/fd/1 to a pipe).
    HeldFolder folder{};
    std::string name{};
    // What is at the name (or at the system's link), held without opening it; not valid when
    // nothing is there.
    FileDescriptor reached{};
};
LinkResolution ResolveLinks(const std::string& path, LinkToNothing linkToNothing);

// The status of what the resolution reached: Missing (errno ENOENT) when nothing is there.
std::optional<FileStatus> StatusOf(const LinkResolution& resolution);

// Opens what the resolution reached (a device, a FIFO) for writing, without creating or
// truncating it: the very file that was reached, whatever is at its name by now.
int OpenForWriting(const LinkResolution& resolution);

// The folder at path, every link on the way judged as ResolveLinks judges them; check Valid()
// (errno says why not).
HeldFolder ReachFolder(const std::string& path);

} // namespace platform
