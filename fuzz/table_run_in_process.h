#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// tumanika-calc's psychrometer and dewpoint commands run in the fuzzer's process, as from a
// shell: standard input and output are files in memory, -o a file in a private folder, standard
// error gathered, and the heap the run takes counted through the sanitizer's allocation hooks.
namespace fuzz::table_run {

// What a run gave.
struct Run {
    int exitCode = -1;
    std::string output;  // standard output, or the file of -o
    bool written = true; // whether -o made its file
    std::string errors;  // standard error
    std::int64_t peakHeap = 0;
};

// Makes standard input and output files in memory and the private folder; once, before any run.
void PrepareInProcessRuns();

// The path that -o names for a run's output file.
const std::string& OutputPath();

// Runs the command line (without the program's name) over the table given as standard input;
// toFile: the command line writes -o OutputPath().
Run RunTool(const std::vector<std::string>& arguments, std::string_view table, bool toFile);

} // namespace fuzz::table_run
