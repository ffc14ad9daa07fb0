#include "platform/paths.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    const char* folder;
    const char* name;
    bool absolute;
};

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
        EXPECT_EQ(platform::FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(platform::NameOf(c.path), c.name) << c.path;
        EXPECT_EQ(platform::IsAbsolute(c.path), c.absolute) << c.path;
    }
}

TEST(PlatformPaths, JoiningPutsOneSlashBetween) {
    EXPECT_EQ(platform::Join("/home/observer", ".t.csv"), "/home/observer/.t.csv");
    EXPECT_EQ(platform::Join("/", ".t.csv"), "/.t.csv");
    EXPECT_EQ(platform::PreferredSeparator(), '/');
}

} // namespace
