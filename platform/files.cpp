#include "platform/files.h"

#include <cerrno>

namespace platform {
namespace {

// Bytes read at once while a whole file is read.
constexpr std::size_t kReadChunkBytes = 4096;

} // namespace

std::size_t WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const long long count = WriteSome(fd, bytes.data() + written, bytes.size() - written);
        if (count <= 0) {
            if (count == 0 || errno == 0) {
                // No progress is possible, and the system gave no reason.
                errno = EIO;
            }
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    return written;
}

bool ReadAll(int fd, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    char buffer[kReadChunkBytes];
    for (;;) {
        const long long count = ReadSome(fd, buffer, sizeof buffer);
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            return true;
        }
        if (bytes.size() + static_cast<std::size_t>(count) > maxBytes) {
            errno = EFBIG;
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace platform
