/*
 * Checks Windows path rules by running a table of paths through the shared ExpectRulesHold, then
 * tests Join and the preferred separator directly.
 */
#include "path_cases.h"

namespace {

using platform_test::PathCase;

// Windows: both separators, drive letters, shares.
constexpr PathCase kCases[] = {
    {"C:\\out\\table.csv", "C:\\out", "table.csv", true},
    {"C:/out/table.csv", "C:/out", "table.csv", true},
    {"C:\\out/sub\\table.csv", "C:\\out/sub", "table.csv", true},
    {"C:\\table.csv", "C:\\", "table.csv", true},
    {"C:table.csv", "C:", "table.csv", false},
    {"\\out\\table.csv", "\\out", "table.csv", false},
    {"\\table.csv", "\\", "table.csv", false},
    {"\\\\station\\logs\\table.csv", "\\\\station\\logs\\", "table.csv", true},
    {"\\\\station\\logs\\2026\\table.csv", "\\\\station\\logs\\2026", "table.csv", true},
    {"table.csv", ".", "table.csv", false},
    {"out\\table.csv", "out", "table.csv", false},
};

// "C:table.csv" starts from the current folder of drive C and "\out\table.csv" from the root of
// the current drive, so neither counts as absolute.
TEST(PlatformPaths, FolderNameAndAbsolutenessFollowWindowsRules) {
    for (const PathCase& c : kCases) {
        platform_test::ExpectRulesHold(c);
    }
}

TEST(PlatformPaths, JoiningPutsOneBackslashBetweenButNoneAfterARootOrDrive) {
    EXPECT_EQ(platform::Join("C:\\out", ".t.csv"), "C:\\out\\.t.csv");
    EXPECT_EQ(platform::Join("C:\\", ".t.csv"), "C:\\.t.csv");
    // A backslash here would name another file: "C:\.t.csv" lies in the drive's root, "C:.t.csv"
    // in its current folder.
    EXPECT_EQ(platform::Join("C:", ".t.csv"), "C:.t.csv");
    EXPECT_EQ(platform::Join("C:/out/", ".t.csv"), "C:/out/.t.csv");
    EXPECT_EQ(platform::PreferredSeparator(), '\\');
}

} // namespace
