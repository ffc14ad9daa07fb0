#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reading and crash-safe rewriting of small text files.
namespace settings::safefile {

// Files larger than this are refused rather than held in memory: a settings file is a few
// hundred bytes, and anything this big is not one.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

enum class ReadStatus {
    Read,    // bytes hold the whole file
    Missing, // nothing at the path (or a folder of the path is missing)
    Failed,  // something is there but it is not a readable regular file of sensible size
};

// Reads the whole regular file at path into bytes. Never blocks on a FIFO or a device.
ReadStatus ReadWholeFile(const std::string& path, std::string& bytes);

// Replaces the contents of the file at path by edit(former contents); a missing file counts as
// empty and is created. The new text goes into a fresh file beside the old one, is flushed to
// the disk and then renamed over the old one (platform::Replacement), so that at every moment the
// path holds either the whole former file or the whole new one. The former file's permission
// bits are kept.
//
// A symbolic link at path is kept: the file it points to is rewritten, where the user may follow
// the link (platform::FollowsLink: a link in a folder of the user's own, which is the user's own
// link too when the folder is open to everybody's files, or in a folder only root may change).
// Every link on the way to the file is judged so, and what is swapped in on the way meanwhile
// changes nothing (platform/links.h). A link somebody else could have put there, and a link that
// leads to nothing, are refused.
//
// Temporaries of the file that a rewrite killed part way left behind (their process is gone) are
// removed.
//
// Returns false, with the former file untouched and no stray file left, when the file or its
// folder has no write permission (also for root, who could otherwise write anyway), the folder
// is missing, something other than a regular file is at the path, or any write fails.
// An edit that gives nothing refuses the former contents: the file is left as it is, and false
// returned.
bool RewriteFile(const std::string& path,
                 const std::function<std::optional<std::string>(std::string_view former)>& edit);

// Whether RewriteFile may create and replace files in the folder: a folder that the user can
// write, judged as RewriteFile judges it (a folder without any write bit is read-only, also for
// root).
bool CanWriteInFolder(const std::string& folder);

// Creates the folder and each missing folder above it with mode 0700, as a per-user folder is
// made, each in the folder above as RewriteFile reaches a file: never through a link somebody
// else could have put on the way. True when the folder exists afterwards.
bool MakeFolders(const std::string& folder);

} // namespace settings::safefile
