#include "platform/paths.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    const char* folder;
    const char* name;
    bool absolute;
};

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

TEST(PlatformPaths, FolderNameAndAbsolutenessFollowWindowsRules) {
    for (const PathCase& c : kCases) {
        EXPECT_EQ(platform::FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(platform::NameOf(c.path), c.name) << c.path;
        EXPECT_EQ(platform::IsAbsolute(c.path), c.absolute) << c.path;
    }
}

TEST(PlatformPaths, JoiningPutsOneBackslashBetweenButNoneAfterARootOrDrive) {
    EXPECT_EQ(platform::Join("C:\\out", ".t.csv"), "C:\\out\\.t.csv");
    EXPECT_EQ(platform::Join("C:\\", ".t.csv"), "C:\\.t.csv");
    EXPECT_EQ(platform::Join("C:", ".t.csv"), "C:.t.csv");
    EXPECT_EQ(platform::Join("C:/out/", ".t.csv"), "C:/out/.t.csv");
    EXPECT_EQ(platform::PreferredSeparator(), '\\');
}

} // namespace
