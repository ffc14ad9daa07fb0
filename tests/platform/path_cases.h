#pragma once

#include "platform/paths.h"

#include <gtest/gtest.h>

namespace platform_test {

// A path and what the system's rules make of it.
struct PathCase {
    const char* path;
    const char* folder;
    const char* name;
    bool absolute;
};

inline void ExpectRulesHold(const PathCase& c) {
    EXPECT_EQ(platform::FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(platform::NameOf(c.path), c.name) << c.path;
    EXPECT_EQ(platform::IsAbsolute(c.path), c.absolute) << c.path;
}

} // namespace platform_test
