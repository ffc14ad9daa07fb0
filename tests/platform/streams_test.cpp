/*
 * Checks that a stream over bytes in memory yields them unchanged, including the NUL and both line
 * ends, with fclose releasing it.
 */
#include "platform/streams.h"
#include "scratch_folder.h"

#include <cstdio>
#include <memory>
#include <string>

namespace platform_test {
namespace {

TEST(PlatformStreams, BytesInMemoryAreReadBackExactly) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(
        platform::OpenBytesForReading(kTouchyBytes), &std::fclose);
    ASSERT_NE(stream, nullptr);

    // The ten spare bytes make surplus data show in count.
    std::string read(kTouchyBytes.size() + 10, '-');
    const std::size_t count = std::fread(read.data(), 1, read.size(), stream.get());

    ASSERT_EQ(count, kTouchyBytes.size());
    read.resize(count);
    EXPECT_EQ(read, kTouchyBytes);
}

} // namespace
} // namespace platform_test
