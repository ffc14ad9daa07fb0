#include "platform/streams.h"

#include <unistd.h>

namespace platform {

void UseBinaryStandardStreams() {}

std::FILE* OpenBytesForReading(std::string_view bytes) {
    // The stream only reads, so the buffer is never written through.
    return ::fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
}

bool IsTerminal(int fd) {
    return ::isatty(fd) == 1;
}

bool WriteText(std::FILE* stream, std::string_view utf8) {
    return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
}

std::string_view EndOfInputKeys() {
    return "Ctrl+D";
}

} // namespace platform
