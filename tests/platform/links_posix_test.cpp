// The walk of a path to the file a write reaches, on real folders and links: every link on the
// way is judged where it lies, and once a path is walked, what is renamed or swapped for a link
// on the way leads no write elsewhere.
#include "platform/files.h"
#include "platform/links.h"
#include "platform/replace.h"
#include "scratch_folder.h"

#include <cstring>
#include <functional>
#include <unistd.h>

namespace platform_test {
namespace {

// A user number that is nobody's here, for a link somebody else made.
constexpr uid_t kOtherUser = 61001;

class Links : public ScratchFolder {
protected:
    // Replaces the file at path with bytes by way of a replacement begun before `meanwhile`.
    bool ReplaceAround(const std::string& path, const std::string& bytes,
                       const std::function<void()>& meanwhile) {
        platform::Replacement replacement =
            platform::Replacement::Begin(path, {0644, platform::LinkToNothing::Created});
        if (!replacement.Started()) {
            return false;
        }
        meanwhile();
        return platform::WriteAll(replacement.Descriptor(), bytes) == bytes.size() &&
               replacement.Commit();
    }
};

TEST_F(Links, AFolderSwappedForALinkAfterTheWalkLeadsTheWriteNowhereElse) {
    fs::create_directories(Folder() / "out");
    fs::create_directories(Folder() / "elsewhere");
    WriteBytes(Path("out/table.csv"), "former\n");

    const bool replaced = ReplaceAround(Path("out/table.csv"), kTouchyBytes, [this] {
        fs::rename(Folder() / "out", Folder() / "moved");
        fs::create_directory_symlink(Folder() / "elsewhere", Folder() / "out");
    });

    ASSERT_TRUE(replaced);
    EXPECT_EQ(ReadBytes(Path("moved/table.csv")), kTouchyBytes);
    EXPECT_TRUE(fs::is_empty(Folder() / "elsewhere"));
}

TEST_F(Links, AFileReachedIsWrittenItselfWhateverTakesItsNameMeanwhile) {
    WriteBytes(Path("device"), "");
    const platform::LinkResolution reached =
        platform::ResolveLinks(Path("device"), platform::LinkToNothing::Refused);
    fs::rename(Folder() / "device", Folder() / "reached");
    WriteBytes(Path("device"), "");

    const platform::FileDescriptor fd =
        platform::FileDescriptor::Owned(platform::OpenForWriting(reached));
    ASSERT_TRUE(fd.Valid()) << std::strerror(errno);
    ASSERT_EQ(platform::WriteAll(fd.Get(), kTouchyBytes), kTouchyBytes.size());

    EXPECT_EQ(ReadBytes(Path("reached")), kTouchyBytes);
    EXPECT_EQ(ReadBytes(Path("device")), "");
}

// The user's own links in the user's own folders are followed wherever they stand in the path,
// as the kernel follows them: to a folder, relative and absolute, through "..", a link to a link.
TEST_F(Links, TheUsersOwnLinksAreFollowedInTheMiddleOfThePathAsAtItsEnd) {
    fs::create_directories(Folder() / "real" / "inner");
    fs::create_directory_symlink("real", Folder() / "relative");
    fs::create_directory_symlink(Folder() / "real" / "inner", Folder() / "absolute");
    fs::create_directory_symlink("relative/inner/..", Folder() / "through-parent");
    fs::create_symlink("absolute/new.csv", Folder() / "to-new");
    const struct {
        const char* path;
        const char* file; // the file reached, below the scratch folder
    } cases[] = {
        {"relative/a.csv", "real/a.csv"},
        {"absolute/b.csv", "real/inner/b.csv"},
        {"through-parent/inner/c.csv", "real/inner/c.csv"},
        {"relative/../absolute/d.csv", "real/inner/d.csv"},
        {"to-new", "real/inner/new.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(ReplaceAround(Path(c.path), c.path, [] {}));
        EXPECT_EQ(ReadBytes(Path(c.file)), c.path);
    }
}

TEST_F(Links, APathThatIsNoFileIsRefusedAsTheSystemRefusesIt) {
    fs::create_directory(Folder() / "folder");
    WriteBytes(Path("plain"), "");
    fs::create_symlink("plain", Folder() / "to-plain");
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {Path("plain/out.csv"), ENOTDIR},
        {Path("to-plain/out.csv"), ENOTDIR},
        {"", ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const platform::LinkResolution resolution =
            platform::ResolveLinks(c.path, platform::LinkToNothing::Created);
        EXPECT_FALSE(resolution.target);
        EXPECT_EQ(resolution.error, c.error);
    }
    // A folder, also named with a "/" at the end, is reached as a folder.
    for (const std::string& path : {Path("folder"), Path("folder/"), Path("folder/.")}) {
        const std::optional<platform::FileStatus> status =
            platform::StatusOf(platform::ResolveLinks(path, platform::LinkToNothing::Created));
        ASSERT_TRUE(status) << path;
        EXPECT_EQ(status->kind, platform::FileKind::Folder) << path;
    }
}

// "/dev/stdout" into a pipe: /dev/stdout leads to /proc/self/fd/1, whose text names no file.
TEST_F(Links, TheSystemsOwnLinkToAPipeReachesThePipe) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const platform::FileDescriptor readEnd = platform::FileDescriptor::Owned(ends[0]);
    const platform::FileDescriptor writeEnd = platform::FileDescriptor::Owned(ends[1]);
    const std::string path = "/proc/self/fd/" + std::to_string(writeEnd.Get());

    const platform::LinkResolution reached =
        platform::ResolveLinks(path, platform::LinkToNothing::Created);
    ASSERT_TRUE(reached.target) << std::strerror(reached.error);
    const std::optional<platform::FileStatus> status = platform::StatusOf(reached);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->kind, platform::FileKind::Other);
    const platform::FileDescriptor fd =
        platform::FileDescriptor::Owned(platform::OpenForWriting(reached));
    ASSERT_TRUE(fd.Valid()) << std::strerror(errno);
    ASSERT_EQ(platform::WriteAll(fd.Get(), "through the pipe"), 16u);

    std::string read(16, '-');
    EXPECT_EQ(platform::ReadSome(readEnd.Get(), read.data(), read.size()), 16);
    EXPECT_EQ(read, "through the pipe");
}

// Somebody else's link in a folder open to everybody's files (the user's own, sticky), in the
// middle of the path: refused, whether the folder it leads to is the user's or not.
TEST_F(Links, AnotherUsersLinkInTheMiddleOfThePathIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    fs::create_directories(Folder() / "shared");
    fs::create_directories(Folder() / "mine");
    fs::permissions(Folder() / "shared", fs::perms(01777));
    fs::create_directory_symlink(Folder() / "mine", Folder() / "shared" / "out");
    ASSERT_EQ(::lchown(Path("shared/out").c_str(), kOtherUser, kOtherUser), 0);

    const platform::LinkResolution resolution =
        platform::ResolveLinks(Path("shared/out/table.csv"), platform::LinkToNothing::Created);

    EXPECT_FALSE(resolution.target);
    EXPECT_EQ(resolution.refusedLink, Path("shared/out"));
    EXPECT_FALSE(ReplaceAround(Path("shared/out/table.csv"), kTouchyBytes, [] {}));
    EXPECT_TRUE(fs::is_empty(Folder() / "mine"));
}

} // namespace
} // namespace platform_test
