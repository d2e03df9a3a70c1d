// A fresh writable folder for one test: FileUtils and the key-value storage
// point at it while the fixture lives, and it is removed afterwards.
#pragma once

#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "plinkzar-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so the string must be writable and holds
        // the real folder name afterwards. On failure the assertion leaves SetUp before dir_ is
        // set.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The trailing slash lets the helpers below append a file name directly.
        dir_ = pattern + "/";
        engine::FileUtils::getInstance().setWritablePath(dir_);
        engine::KeyValueStore::getInstance().setFilePath("");
    }

    void TearDown() override {
        engine::KeyValueStore::getInstance().setFilePath("");
        std::error_code ec;
        // With the error code overload a failed removal is ignored instead of throwing out of
        // TearDown.
        std::filesystem::remove_all(dir_, ec);
    }

    const std::string& dir() const { return dir_; }
    engine::KeyValueStore& storage() { return engine::KeyValueStore::getInstance(); }

    // A missing file gives an empty string, just like an empty one; use exists() to tell them
    // apart.
    std::string readFile(const std::string& name) const {
        std::ifstream in(dir_ + name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void writeFile(const std::string& name, const std::string& content) const {
        // The temporary stream closes at the end of this statement, so the content can be read
        // back at once.
        std::ofstream(dir_ + name, std::ios::binary | std::ios::trunc) << content;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ + name); }

private:
    std::string dir_;
};
