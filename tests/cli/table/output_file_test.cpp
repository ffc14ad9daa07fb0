#include "cli/table/output_file.h"
#include "cli/table/writer.h"
#include "table_files.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace table_test {
namespace {

const std::string kFormer = "t,rh\n1,2\n";
const std::string kNew = "t,rh,td\n1,2,-30.5\n";

// Writes text as one raw field through a writer, the way the calculator writes its table.
bool WriteText(table::OutputFile& out, std::string_view text) {
    table::Writer writer(out.Descriptor(), {});
    writer.Raw(text);
    return writer.Flush();
}

// Opens, writes and commits; the failure's text, empty on success.
std::string Replace(const std::string& path, std::string_view text) {
    table::OutputFile out = table::OutputFile::Open(path);
    if (!out.IsOpen()) {
        return out.Failure();
    }
    if (!WriteText(out, text) || !out.Commit()) {
        return out.Failure().empty() ? "write failed" : out.Failure();
    }
    return "";
}

fs::perms PermissionsOf(const std::string& path) {
    return fs::status(path).permissions();
}

using OutputFiles = TableFiles;

TEST_F(OutputFiles, NewFileGetsTheUsualPermissions) {
    const std::string path = Path("out.csv");
    const mode_t formerMask = ::umask(027);
    const std::string failure = Replace(path, kNew);
    ::umask(formerMask);
    ASSERT_EQ(failure, "");
    EXPECT_EQ(Read(path), kNew);
    EXPECT_EQ(PermissionsOf(path), fs::perms(0640));
    EXPECT_EQ(Names(), std::set<std::string>{"out.csv"});
}

TEST_F(OutputFiles, ReplacedFileKeepsItsPermissions) {
    for (const auto mode : {fs::perms(0600), fs::perms(0644), fs::perms(0755)}) {
        const std::string path = Write("out.csv", kFormer);
        fs::permissions(path, mode);
        ASSERT_EQ(Replace(path, kNew), "");
        EXPECT_EQ(Read(path), kNew);
        EXPECT_EQ(PermissionsOf(path), mode);
        EXPECT_EQ(Names(), std::set<std::string>{"out.csv"});
    }
}

struct AbandonCase {
    const char* name;
    bool formerFile;
    bool explicitly; // Abandon() rather than the destructor
};

void PrintTo(const AbandonCase& c, std::ostream* out) {
    *out << c.name;
}

const AbandonCase kAbandonCases[] = {
    {"FormerFileByDestructor", true, false},
    {"FormerFileByAbandon", true, true},
    {"NoFileByDestructor", false, false},
    {"NoFileByAbandon", false, true},
};

class AbandonedOutput : public TableFiles, public testing::WithParamInterface<AbandonCase> {};

TEST_P(AbandonedOutput, LeavesThePathAsItWas) {
    const std::string path = Path("out.csv");
    if (GetParam().formerFile) {
        Write("out.csv", kFormer);
    }
    {
        table::OutputFile out = table::OutputFile::Open(path);
        ASSERT_TRUE(out.IsOpen()) << out.Failure();
        ASSERT_TRUE(WriteText(out, kNew));
        // The new bytes are in a temporary that has no name (O_TMPFILE), or else a hidden one.
        for (const std::string& name : Names()) {
            EXPECT_TRUE(name == "out.csv" ||
                        (name.starts_with(".out.csv.") && name.ends_with(".tmp")))
                << name;
        }
        if (GetParam().explicitly) {
            out.Abandon();
            EXPECT_FALSE(out.Commit()) << "an abandoned output was put in place";
        }
    }
    if (GetParam().formerFile) {
        EXPECT_EQ(Read(path), kFormer);
        EXPECT_EQ(Names(), std::set<std::string>{"out.csv"});
    } else {
        EXPECT_EQ(Names(), std::set<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AbandonedOutput, testing::ValuesIn(kAbandonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputFiles, FullDiskLeavesTheFormerFileWhole) {
    constexpr rlim_t kFileSizeLimitBytes = 1024;
    const std::string path = Write("out.csv", kFormer);
    const std::string large(4 * kFileSizeLimitBytes, '7');

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The disk is "full" after the limit: write() fails with EFBIG. Only the write itself
        // in the child; no test macros.
        const rlimit limit{kFileSizeLimitBytes, kFileSizeLimitBytes};
        std::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(2);
        }
        ::_exit(Replace(path, large) == "" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "0: the write claimed success, 2: no size limit";
    EXPECT_EQ(Read(path), kFormer);
    EXPECT_EQ(Names(), std::set<std::string>{"out.csv"}) << "temporary file left";
}

TEST_F(OutputFiles, FailedRenameRemovesTheTemporary) {
    const std::string path = Path("out.csv");
    table::OutputFile out = table::OutputFile::Open(path);
    ASSERT_TRUE(out.IsOpen()) << out.Failure();
    ASSERT_TRUE(WriteText(out, kNew));
    // Something else takes the name meanwhile: a folder, which a file cannot replace.
    fs::create_directory(path);
    Write("out.csv/keep", kFormer);
    EXPECT_FALSE(out.Commit());
    EXPECT_EQ(out.Failure(), "cannot replace " + path + ": Is a directory");
    EXPECT_EQ(Names(), std::set<std::string>{"out.csv"});
    EXPECT_EQ(Read("out.csv/keep"), kFormer);
}

TEST_F(OutputFiles, RefusedPaths) {
    fs::create_directory(Folder() / "folder");
    Write("plain.csv", kFormer);
    const struct {
        std::string path;
        std::string failure;
    } cases[] = {
        {Path("folder"), "cannot write " + Path("folder") + ": Is a directory"},
        {Path("missing/out.csv"),
         "cannot create a file in " + Path("missing") + ": No such file or directory"},
        {Path("plain.csv/out.csv"),
         "cannot write " + Path("plain.csv/out.csv") + ": Not a directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Replace(c.path, kNew), c.failure);
    }
    EXPECT_EQ(Names(), (std::set<std::string>{"folder", "plain.csv"}));
    EXPECT_EQ(Read("plain.csv"), kFormer);
    EXPECT_TRUE(fs::is_empty(Folder() / "folder"));
}

TEST_F(OutputFiles, SymbolicLinkIsFollowedAndKept) {
    fs::create_directory(Folder() / "real");
    Write("real/existing.csv", kFormer);
    fs::create_symlink("real/existing.csv", Folder() / "to-existing");
    fs::create_symlink(Folder() / "real" / "new.csv", Folder() / "to-new");
    fs::create_symlink("to-existing", Folder() / "to-link");

    const struct {
        const char* link;
        const char* target;
    } cases[] = {
        {"to-existing", "real/existing.csv"}, // relative
        {"to-new", "real/new.csv"},           // absolute and dangling: the file is created
        {"to-link", "real/existing.csv"},     // a link to a link
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string text = kNew + c.link + "\n";
        ASSERT_EQ(Replace(Path(c.link), text), "");
        EXPECT_TRUE(fs::is_symlink(Folder() / c.link));
        EXPECT_EQ(Read(c.target), text);
    }
    EXPECT_EQ(Names(), (std::set<std::string>{"real", "to-existing", "to-link", "to-new"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder() / "real"), fs::directory_iterator()),
              2);
}

// A run killed outright (SIGKILL, the power gone) leaves its hidden temporary; the next run of
// the same output removes it, and leaves a living run's temporary and other files alone.
TEST_F(OutputFiles, TheTemporaryOfAKilledRunIsRemovedByTheNext) {
    const pid_t gone = ::fork();
    ASSERT_NE(gone, -1);
    if (gone == 0) {
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string stale = ".out.csv." + std::to_string(gone) + "-q7w2e9r1.tmp";
    const std::string living = ".out.csv." + std::to_string(::getpid()) + "-q7w2e9r1.tmp";
    const std::string other = ".notes.csv." + std::to_string(gone) + "-q7w2e9r1.tmp";
    for (const std::string& name : {stale, living, other}) {
        Write(name, "t,rh\n1,");
    }
    ASSERT_EQ(Replace(Path("out.csv"), kNew), "");
    EXPECT_EQ(Read("out.csv"), kNew);
    EXPECT_EQ(Names(), (std::set<std::string>{"out.csv", living, other}));
}

TEST_F(OutputFiles, StandardOutputAndDevicesAreWrittenDirectly) {
    for (const std::string path : {"-", "/dev/null"}) {
        table::OutputFile out = table::OutputFile::Open(path);
        ASSERT_TRUE(out.IsOpen()) << out.Failure();
        EXPECT_FALSE(out.IsReplacement()) << path;
        if (path == "-") {
            EXPECT_EQ(out.Descriptor(), STDOUT_FILENO);
        } else {
            ASSERT_TRUE(WriteText(out, kNew));
        }
        EXPECT_TRUE(out.Commit()) << out.Failure();
    }
    EXPECT_NE(::fcntl(STDOUT_FILENO, F_GETFD), -1) << "standard output was closed";
    EXPECT_EQ(Names(), std::set<std::string>{});
}

} // namespace
} // namespace table_test
