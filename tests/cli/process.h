#pragma once

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

// Runs a program as a user would, in a test's own folder: standard input empty, standard output
// and error into files of the folder, and never longer than a time limit (the program is killed
// and the test fails instead of hanging).
namespace table_test {

namespace fs = std::filesystem;

// The longest a program may take, also under the sanitizers.
inline constexpr std::chrono::seconds kProcessTimeLimit{300};
inline constexpr std::chrono::milliseconds kPollInterval{10};

struct ProcessResult {
    int exitCode = -1; // -1: killed or did not start
    std::string out;
    std::string err;
};

// Environment changes for the program: a value sets a variable, nothing removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

inline std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline ProcessResult RunProcess(const fs::path& folder, const std::vector<std::string>& arguments,
                                const EnvironmentChanges& changes = {}) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        if (!changes.contains(variable.substr(0, variable.find('=')))) {
            environment.push_back(variable);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            environment.push_back(name + "=" + *value);
        }
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    const fs::path outPath = folder / ".stdout";
    const fs::path errPath = folder / ".stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProcessResult result;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << arguments[0] << ": " << std::strerror(spawned);
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + kProcessTimeLimit;
    int status = 0;
    bool killed = false;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << arguments[0] << " took longer than " << kProcessTimeLimit.count()
                          << " s and was killed";
            killed = true;
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    if (!killed && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (!killed && WIFSIGNALED(status)) {
        ADD_FAILURE() << arguments[0] << " died of signal " << WTERMSIG(status);
    }
    result.out = ReadWhole(outPath);
    result.err = ReadWhole(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
    return result;
}

} // namespace table_test
