#pragma once

#include <string>

// The help of tumanika-calc (--help): the commands, their columns and options, the exit status.
namespace cli {

// The whole help text, with the instruments' speeds from their table and the references to the
// documentation of the system it runs on.
std::string Usage();

} // namespace cli
