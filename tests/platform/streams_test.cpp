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

// A message that quotes a Russian header goes into a file (or a pipe) as the UTF-8 bytes it is;
// only a console is given characters.
TEST_F(ScratchFolder, TextWrittenToAFileIsItsUtf8Bytes) {
    const std::string text = "tumanika-calc: the column \"Давление, гПа\" has empty cells\n";
    const std::string path = Path("messages.txt");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(platform::WriteText(file, text));
    std::fclose(file);

    file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::string read(text.size() + 10, '-');
    read.resize(std::fread(read.data(), 1, read.size(), file));
    std::fclose(file);
    EXPECT_EQ(read, text);
}

} // namespace
} // namespace platform_test
