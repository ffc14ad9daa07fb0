#pragma once

#include "platform/files.h"

#include <optional>
#include <string>
#include <vector>

// A folder held open while files in it are looked at, created, replaced and removed: every name
// is looked up in the very folder that was judged, whatever is renamed, removed or swapped for a
// symbolic link on the way to it meanwhile. Nothing here follows a link at the name it is given:
// a link there is reported as a link, and a file is never opened or made through one.
//
// Linux (held_folder_posix.cpp): a descriptor of the folder (O_PATH, which needs no read
// permission) and the system's *at() calls relative to it.
// Windows (held_folder_win32.cpp): the folder's path; the system follows the reparse points on
// the way (symbolic links, junctions, mount points) at every call.
namespace platform {

class HeldFolder {
public:
    HeldFolder() = default;
    // The folder already open as fd (owned), named path in messages.
    HeldFolder(FileDescriptor fd, std::string path);
    // The folder at path, reached as the system reaches it: every link on the way is followed.
    // For a folder that was chosen as it is (a test's own); check Valid().
    static HeldFolder Open(const std::string& path);

    bool Valid() const;
    // The folder as the path named it, for messages ("." for the current one).
    const std::string& Path() const { return path_; }
    // The path of a name in the folder, for messages.
    std::string PathOf(const std::string& name) const;
    // The descriptor on Linux; -1 on Windows, where the path serves.
    int Descriptor() const { return fd_.Get(); }

    std::optional<FileStatus> Status() const;
    // What is at name, a link reported as a link; Missing (errno ENOENT) when nothing is.
    std::optional<FileStatus> StatusOf(const std::string& name) const;
    // Whether a new file can be made in the folder, judged as platform::CanWrite judges.
    bool CanWrite() const;
    // Whether the user may change what is at name, of that status (platform::CanWrite).
    bool CanWrite(const std::string& name, const FileStatus& status) const;

    // As platform::OpenForReading, CreateNewFile, MoveIntoPlace, RemoveFile and MakeFolder, on
    // names in this folder.
    int OpenForReading(const std::string& name, Blocking blocking) const;
    int CreateNewFile(const std::string& name, unsigned permissions) const;
    bool MoveIntoPlace(const std::string& replacement, const std::string& target) const;
    bool RemoveFile(const std::string& name) const;
    bool MakeFolder(const std::string& name) const;
    // The names in the folder (not "." and ".."); empty when it cannot be read.
    std::vector<std::string> Entries() const;

private:
    FileDescriptor fd_;
    std::string path_;
};

} // namespace platform
