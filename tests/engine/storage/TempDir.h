/*
 * Gives each storage test its own folder on the real file system, with helpers to list, read and
 * write files by bare name. The constructor creates the folder and the destructor removes it, so
 * its lifetime is that of the object.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::test {

/// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X characters in place, so the string must be writable and is
        // copied only afterwards.
        std::string pattern = ::testing::TempDir() + "carrun-storage-XXXXXX";
        // Not an ASSERT, because that returns a value and cannot be used in a constructor.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Root() const { return path_; }
    std::string Path(const std::string& name) const { return path_ + "/" + name; }

    /// Names of the entries in the folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    /// Names starting with prefix, sorted.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& n : Files()) {
            if (n.compare(0, prefix.size(), prefix) == 0) names.push_back(n);
        }
        return names;
    }
    std::string Read(const std::string& name) const {
        // A missing file reads as an empty string.
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::string path_;
};

}  // namespace engine::test
