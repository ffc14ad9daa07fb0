#pragma once

#include <QStringList>
#include <optional>

// The program's command line. The program takes no arguments of its own beyond --help and
// --version; Qt's standard options (-platform, -display, -style, -session, ...) are accepted and
// left to Qt. It is read before the toolkit starts, so that --help works without a display and
// never reaches a running copy.
namespace app::commandline {

// The exit codes of the program.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;

// Reads the arguments (the program's name first). Prints the help or the version on standard
// output, or a usage error on standard error, and returns the exit code when the program should
// end here; returns nothing when it should start its window.
std::optional<int> HandleArguments(const QStringList& arguments);

} // namespace app::commandline
