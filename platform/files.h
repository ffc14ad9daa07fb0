#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Files by path and by descriptor, the same way on every system: descriptors are the C
// library's (read(), write(), close() work on them), always in binary mode (no byte of a file is
// ever translated), never inherited by programs started later, and paths are UTF-8. A function
// that fails returns false (or -1, or nothing) and leaves the reason in errno.
namespace platform {

enum class FileKind {
    Missing, // nothing at the path
    Regular,
    Folder,
    Link,  // a symbolic link, when asked not to follow links
    Other, // a device, a FIFO, a socket
};

struct FileStatus {
    FileKind kind = FileKind::Missing;
    std::uint64_t size = 0;
    // What a replacement keeps of the file it replaces (MoveIntoPlace, KeepAttributes): on Linux
    // the permission bits and the owner; on Windows the read-only attribute.
    unsigned permissions = 0;
    long long owner = -1;
    long long group = -1;
    bool readOnly = false;
};

enum class Links { Follow, Report };

// The status of what is at path. Nothing at the path (or a missing folder on the way) is not a
// failure: the kind is Missing and errno says ENOENT or ENOTDIR.
std::optional<FileStatus> StatusOf(const std::string& path, Links links = Links::Follow);
std::optional<FileStatus> StatusOf(int fd);

enum class Blocking { Allowed, Never };

// Opens an existing file for reading. Blocking::Never keeps a FIFO put in place of a file from
// stalling the program (no effect on a regular file).
int OpenForReading(const std::string& path, Blocking blocking = Blocking::Allowed);
// Opens an existing file (a device, a FIFO) for writing, without creating or truncating it.
int OpenForWriting(const std::string& path);
// Creates a file that must not exist yet (never through a link) and opens it for writing.
int CreateNewFile(const std::string& path, unsigned permissions);

// One read or write of at most size bytes, as the system's read() and write() do it: the count,
// or -1 with errno set. An interrupted call is made again.
long long ReadSome(int fd, char* buffer, std::size_t size);
long long WriteSome(int fd, const char* bytes, std::size_t size);
// Writes every byte to fd, going on after interruptions and short writes. The bytes written:
// all of them, or fewer with errno telling why (EIO when the descriptor took nothing).
std::size_t WriteAll(int fd, std::string_view bytes);
// Reads the rest of fd into bytes. False when a read fails, or (errno EFBIG) when there are more
// than maxBytes.
bool ReadAll(int fd, std::string& bytes, std::size_t maxBytes);

// Makes what was written to fd reach the disk.
bool FlushToDisk(int fd);
// Closes fd; false when the close reported an error (a late write error, say).
bool CloseFile(int fd);
bool RemoveFile(const std::string& path);

// Puts the file replacement in the place of target in one step: at every moment target names
// either the whole former file or the whole replacement, also across a power cut. On Windows
// the former file's attributes and access rights carry over.
bool MoveIntoPlace(const std::string& replacement, const std::string& target);

// Gives the file open as fd what a replacement keeps of the former file: its permission bits,
// and its owner where the user may give files away (root). False when the permissions could
// not be set.
bool KeepAttributes(const FileStatus& former, int fd);

// Whether the user may change the file or folder at path of that status. Linux: a write bit
// in the mode (so that a file or folder made read-only on purpose stays so, also for root) and
// the system's access check. Windows, where mode bits mean nothing: a file without the
// read-only attribute, a folder in which a file can really be created.
bool CanWrite(const std::string& path, const FileStatus& status);

// Creates one folder (the one above must exist), private to the user where the system has such
// folders (mode 0700).
bool MakeFolder(const std::string& path);

// A descriptor that is closed with its owner, or one that is only borrowed (standard input and
// output, a caller's descriptor) and is left open.
class FileDescriptor {
public:
    FileDescriptor() = default;
    static FileDescriptor Owned(int fd) { return FileDescriptor(fd, true); }
    static FileDescriptor Borrowed(int fd) { return FileDescriptor(fd, false); }

    FileDescriptor(FileDescriptor&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), owned_(std::exchange(other.owned_, false)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
            owned_ = std::exchange(other.owned_, false);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }

    // Closes an owned descriptor now and says whether the close succeeded: a file system may
    // report a failed write only there. A borrowed one is merely let go.
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        if (fd < 0 || !std::exchange(owned_, false)) {
            return true;
        }
        return CloseFile(fd);
    }

private:
    FileDescriptor(int fd, bool owned) : fd_(fd), owned_(owned) {}

    int fd_ = -1;
    bool owned_ = false;
};

// The user's home folder: HOME (an absolute path) or else the user database on Linux,
// USERPROFILE on Windows; empty when unknown.
std::string HomeFolder();

} // namespace platform
