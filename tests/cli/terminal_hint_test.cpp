// tumanika-calc started without a file on a terminal: it says on standard error that it reads
// the table typed there, then reads it. Run on a pseudo-terminal as a user's shell would.
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kCalc = TUMANIKA_CALC;
constexpr int kPollMilliseconds = 100;
constexpr auto kTimeLimit = std::chrono::seconds(30);
constexpr char kEndOfFile = '\x04'; // Ctrl+D

// Reads what the terminal shows until `wanted` appears, the program ends or time runs out.
std::string ReadUntil(int terminal, const std::string& wanted, std::string shown = {}) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    while (shown.find(wanted) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, kPollMilliseconds) <= 0) {
            continue;
        }
        char buffer[256];
        const ssize_t count = ::read(terminal, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        shown.append(buffer, static_cast<std::size_t>(count));
    }
    return shown;
}

TEST(TerminalHint, TypingATableAfterTheHintGivesItsResult) {
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(kCalc, kCalc, "psychrometer", static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    std::string shown = ReadUntil(terminal, "Ctrl+D");
    EXPECT_NE(shown.find("tumanika-calc: reading the table from the terminal"), std::string::npos)
        << shown;
    const std::string typed = std::string("dry,wet\n20,15\n") + kEndOfFile;
    ASSERT_EQ(::write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    shown = ReadUntil(terminal, "20,15,59,11.8,ok", shown);
    EXPECT_NE(shown.find("dry,wet,humidity,dew_point,status"), std::string::npos) << shown;
    EXPECT_NE(shown.find("20,15,59,11.8,ok"), std::string::npos) << shown;
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(terminal);
}

} // namespace
