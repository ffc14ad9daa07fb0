#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace table_test {

namespace fs = std::filesystem;

// Every test gets a fresh folder of its own, removed with everything in it afterwards (also when
// a test took the write permission away from something inside).
class TableFiles : public testing::Test {
protected:
    TableFiles() {
        // A name nobody else uses: created, not merely checked, so that two tests never share.
        std::random_device random;
        for (;;) {
            folder_ = fs::temp_directory_path() / ("tumanika-table-" + std::to_string(random()));
            if (fs::create_directory(folder_)) {
                break;
            }
        }
    }
    ~TableFiles() override {
        std::error_code error;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, error);
        for (const auto& entry : fs::recursive_directory_iterator(folder_, error)) {
            if (!entry.is_symlink()) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
            }
        }
        fs::remove_all(folder_, error);
    }

    const fs::path& Folder() const { return folder_; }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    // Writes a file of the folder; returns its path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const std::string path = Path(name);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            throw std::runtime_error("cannot write " + path);
        }
        return path;
    }

    // The bytes of a file (a path, or a name in the folder).
    std::string Read(const std::string& pathOrName) const {
        const fs::path path =
            pathOrName.starts_with('/') ? fs::path(pathOrName) : folder_ / pathOrName;
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names in the folder, to see that no temporary file was left behind.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

private:
    fs::path folder_;
};

} // namespace table_test
