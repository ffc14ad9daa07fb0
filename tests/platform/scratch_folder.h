#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>

namespace platform_test {

namespace fs = std::filesystem;

// A fresh folder for each test, made with the standard library alone so that it works on every
// system, and removed with everything in it afterwards.
class ScratchFolder : public testing::Test {
protected:
    ScratchFolder() {
        std::random_device random;
        folder_ = fs::temp_directory_path() / ("tumanika-platform-" + std::to_string(random()));
        fs::create_directory(folder_);
    }
    ~ScratchFolder() override {
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    const fs::path& Folder() const { return folder_; }

    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << path;
    }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    fs::path folder_;
};

// Bytes that a text mode would change: both line ends, the old end-of-file mark, a NUL.
inline const std::string kTouchyBytes = std::string("one\r\ntwo\nthree\x1a four\0five\r", 27);

} // namespace platform_test
