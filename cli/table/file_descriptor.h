#pragma once

#include <unistd.h>
#include <utility>

namespace table {

// A POSIX file descriptor that is closed with its owner, or one that is only borrowed (standard
// input and output, a caller's descriptor) and is left open.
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

    // Closes an owned descriptor now and says whether close() succeeded: a file system may report
    // a failed write only there. A borrowed one is merely let go.
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        if (fd < 0 || !std::exchange(owned_, false)) {
            return true;
        }
        return ::close(fd) == 0;
    }

private:
    FileDescriptor(int fd, bool owned) : fd_(fd), owned_(owned) {}

    int fd_ = -1;
    bool owned_ = false;
};

} // namespace table
