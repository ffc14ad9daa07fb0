// The temporary of a replacement and the signals that end a run: the named temporary (where the
// file system has no unnamed files) is removed by every signal that ends the process, and the
// process still ends by that signal; the unnamed one never shows in its folder at all.
#include "platform/ending.h"
#include "platform/files.h"
#include "scratch_folder.h"

#include <csignal>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform_test {
namespace {

// Every catchable signal whose default action ends the process, a real-time one included.
const int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,   SIGPIPE,
                              SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                              SIGIO,   SIGPWR,  SIGSYS,  SIGABRT, SIGTRAP,   SIGRTMIN};

class Temporaries : public ScratchFolder {
protected:
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(Temporaries, EverySignalThatEndsTheRunRemovesTheNamedTemporaryFirst) {
    for (const int number : kEndingSignals) {
        SCOPED_TRACE(number);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Only the creation and the signal in the child; no test macros. No core file.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::signal(number, SIG_DFL);
            const platform::HeldFolder folder = platform::HeldFolder::Open(Folder().string());
            const int fd = platform::CreateRemovedOnEnd(folder, ".out.csv.1-abcdefgh.tmp", 0600);
            if (fd < 0) {
                ::_exit(2);
            }
            ::raise(number);
            ::_exit(3); // the signal did not end the run
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), number);
        EXPECT_EQ(Names(), std::set<std::string>{}) << "the temporary was left";
    }
}

TEST_F(Temporaries, AnUnnamedTemporaryShowsOnlyWhenItIsPutInPlace) {
    const platform::HeldFolder folder = platform::HeldFolder::Open(Folder().string());
    const int fd = platform::CreateUnnamed(folder, 0644);
    if (fd < 0) {
        GTEST_SKIP() << "the file system of " << Folder() << " has no unnamed files";
    }
    ASSERT_EQ(platform::WriteAll(fd, kTouchyBytes), kTouchyBytes.size());
    EXPECT_EQ(Names(), std::set<std::string>{});

    WriteBytes(Path("out.csv"), "former\n");
    ASSERT_TRUE(platform::PutUnnamedInPlace(fd, folder, ".out.csv.1-abcdefgh.tmp", "out.csv"));
    EXPECT_TRUE(platform::CloseFile(fd));
    EXPECT_EQ(Names(), std::set<std::string>{"out.csv"});
    EXPECT_EQ(ReadBytes(Path("out.csv")), kTouchyBytes);
}

} // namespace
} // namespace platform_test
