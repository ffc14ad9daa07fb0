/*
 * Checks Linux path rules by running a table of paths through the shared ExpectRulesHold, then
 * tests Join and the preferred separator directly.
 */
#include "path_cases.h"

namespace {

using platform_test::PathCase;

// Linux: "/" is the only separator; a backslash is a letter of a name.
constexpr PathCase kCases[] = {
    {"/home/observer/table.csv", "/home/observer", "table.csv", true},
    {"/table.csv", "/", "table.csv", true},
    {"table.csv", ".", "table.csv", false},
    {"out/table.csv", "out", "table.csv", false},
    {"C:\\out\\table.csv", ".", "C:\\out\\table.csv", false},
};

TEST(PlatformPaths, FolderNameAndAbsolutenessFollowLinuxRules) {
    for (const PathCase& c : kCases) {
        platform_test::ExpectRulesHold(c);
    }
}

TEST(PlatformPaths, JoiningPutsOneSlashBetween) {
    EXPECT_EQ(platform::Join("/home/observer", ".t.csv"), "/home/observer/.t.csv");
    // The root already ends in a slash, so Join must not add a second one.
    EXPECT_EQ(platform::Join("/", ".t.csv"), "/.t.csv");
    EXPECT_EQ(platform::PreferredSeparator(), '/');
}

} // namespace
