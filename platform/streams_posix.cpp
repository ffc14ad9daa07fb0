#include "platform/streams.h"

namespace platform {

void UseBinaryStandardStreams() {}

std::FILE* OpenBytesForReading(std::string_view bytes) {
    // The stream only reads, so the buffer is never written through.
    return ::fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
}

} // namespace platform
