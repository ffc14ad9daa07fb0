#include "platform/error_text.h"
#include "platform/files.h"
#include "scratch_folder.h"

#include <cerrno>
#include <string>

namespace platform_test {
namespace {

class PlatformFiles : public ScratchFolder {
protected:
    // Writes bytes into a new file beside target and puts it in target's place, as the settings
    // and the tool's output do.
    bool Replace(const std::string& target, const std::string& bytes) {
        const std::string replacement = target + ".new";
        const int fd = platform::CreateNewFile(replacement, 0644);
        if (fd < 0) {
            return false;
        }
        const bool written = platform::WriteAll(fd, bytes) == bytes.size();
        const bool flushed = platform::FlushToDisk(fd);
        const bool closed = platform::CloseFile(fd);
        return written && flushed && closed && platform::MoveIntoPlace(replacement, target);
    }
};

TEST_F(PlatformFiles, ReplacingAFileLeavesExactlyTheNewBytesAndNoTemporary) {
    const std::string target = Path("table.csv");
    WriteBytes(target, "the former contents, longer than the new ones\n");

    ASSERT_TRUE(Replace(target, kTouchyBytes));

    EXPECT_EQ(ReadBytes(target), kTouchyBytes);
    EXPECT_FALSE(fs::exists(target + ".new"));
}

TEST_F(PlatformFiles, ReplacingAMissingFileCreatesIt) {
    const std::string target = Path("new.INI");

    ASSERT_TRUE(Replace(target, kTouchyBytes));

    EXPECT_EQ(ReadBytes(target), kTouchyBytes);
}

// A table written back over its own input: the input is still open when its new contents
// take its place, and the reading goes on with the bytes it started with.
TEST_F(PlatformFiles, AFileStillOpenForReadingIsReplacedAndItsReaderKeepsTheFormerBytes) {
    const std::string target = Path("log.csv");
    WriteBytes(target, "former\n");
    const int fd = platform::OpenForReading(target);
    ASSERT_GE(fd, 0);

    const bool replaced = Replace(target, kTouchyBytes);
    std::string read(16, '-');
    const long long count = platform::ReadSome(fd, read.data(), read.size());
    platform::CloseFile(fd);

    ASSERT_TRUE(replaced);
    EXPECT_EQ(ReadBytes(target), kTouchyBytes);
    ASSERT_GE(count, 0);
    EXPECT_EQ(read.substr(0, static_cast<std::size_t>(count)), "former\n");
}

// "-o t.csv": a name without its folder, in the current one.
TEST_F(PlatformFiles, AFileNamedWithoutItsFolderIsReplacedInTheCurrentOne) {
    WriteBytes(Path("t.csv"), "former\n");
    const fs::path started = fs::current_path();
    fs::current_path(Folder());

    const bool replaced = Replace("t.csv", kTouchyBytes);
    fs::current_path(started);

    ASSERT_TRUE(replaced);
    EXPECT_EQ(ReadBytes(Path("t.csv")), kTouchyBytes);
}

TEST_F(PlatformFiles, ANewFileIsNeverMadeOverAnExistingOne) {
    const std::string existing = Path("existing");
    WriteBytes(existing, "kept");

    errno = 0;
    EXPECT_LT(platform::CreateNewFile(existing, 0644), 0);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadBytes(existing), "kept");
}

TEST_F(PlatformFiles, ReadingGivesEveryByteAsItIsInTheFile) {
    const std::string path = Path("input.csv");
    WriteBytes(path, kTouchyBytes);

    const int fd = platform::OpenForReading(path);
    ASSERT_GE(fd, 0);
    std::string read(kTouchyBytes.size() + 10, '-');
    const long long count = platform::ReadSome(fd, read.data(), read.size());
    platform::CloseFile(fd);

    ASSERT_EQ(count, static_cast<int>(kTouchyBytes.size()));
    read.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(read, kTouchyBytes);
}

TEST_F(PlatformFiles, StatusTellsFilesFoldersAndNothing) {
    const std::string file = Path("file");
    WriteBytes(file, kTouchyBytes);

    const auto fileStatus = platform::StatusOf(file);
    ASSERT_TRUE(fileStatus);
    EXPECT_EQ(fileStatus->kind, platform::FileKind::Regular);
    EXPECT_EQ(fileStatus->size, kTouchyBytes.size());

    const auto folderStatus = platform::StatusOf(Folder().string());
    ASSERT_TRUE(folderStatus);
    EXPECT_EQ(folderStatus->kind, platform::FileKind::Folder);

    const auto missing = platform::StatusOf(Path("nothing"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->kind, platform::FileKind::Missing);
    EXPECT_EQ(errno, ENOENT);

    const int fd = platform::OpenForReading(file);
    ASSERT_GE(fd, 0);
    const auto openStatus = platform::StatusOf(fd);
    platform::CloseFile(fd);
    ASSERT_TRUE(openStatus);
    EXPECT_EQ(openStatus->kind, platform::FileKind::Regular);
    EXPECT_EQ(openStatus->size, kTouchyBytes.size());
}

TEST_F(PlatformFiles, AFolderOfTheUsersOwnTakesNewFilesAndLeavesNoProbeBehind) {
    const std::string folder = Folder().string();
    const auto status = platform::StatusOf(folder);
    ASSERT_TRUE(status);

    EXPECT_TRUE(platform::CanWrite(folder, *status));
    EXPECT_TRUE(fs::is_empty(Folder()));
}

TEST_F(PlatformFiles, AFolderIsMadeOnceAndThenExists) {
    const std::string folder = Path("Tumanika");

    EXPECT_TRUE(platform::MakeFolder(folder));
    EXPECT_TRUE(fs::is_directory(folder));
    errno = 0;
    EXPECT_FALSE(platform::MakeFolder(folder));
    EXPECT_EQ(errno, EEXIST);
}

TEST_F(PlatformFiles, ANameWithCyrillicLettersIsWrittenAndFoundAsIs) {
    const std::string target = Path("влажность.csv");

    ASSERT_TRUE(Replace(target, "t,t'\n"));

    const auto status = platform::StatusOf(target);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->kind, platform::FileKind::Regular);
    EXPECT_TRUE(fs::exists(fs::u8path(target)));
}

TEST(PlatformErrorText, ErrorsReadAsTheCLibraryWordsThem) {
    struct Case {
        int error;
        const char* text;
    };
    const Case cases[] = {
        {ENOENT, "No such file or directory"},
        {EACCES, "Permission denied"},
        {EEXIST, "File exists"},
        {EISDIR, "Is a directory"},
        {ENOSPC, "No space left on device"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ErrorText(c.error), c.text) << c.error;
    }
}

} // namespace
} // namespace platform_test
