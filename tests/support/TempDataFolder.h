// Test fixture: a fresh writable folder for one test. FileUtils and the
// key-value storage point at it while the fixture lives, and it is removed
// afterwards.
#pragma once

#include "TempFolder.h"

#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace plinkzar_test {

class TempDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<TempFolder>("plinkzar-data");
        ASSERT_TRUE(folder_->ok());
        engine::FileUtils::getInstance().setWritablePath(folder_->dir());
        engine::KeyValueStore::getInstance().setFilePath("");
    }

    void TearDown() override {
        engine::KeyValueStore::getInstance().setFilePath("");
        folder_.reset();
    }

    /// The writable folder, ending with '/'.
    std::string dir() const { return folder_->dir(); }
    engine::KeyValueStore& storage() { return engine::KeyValueStore::getInstance(); }

    std::string readFile(const std::string& name) const { return folder_->read(name); }
    void writeFile(const std::string& name, const std::string& content) const {
        folder_->write(name, content);
    }
    bool exists(const std::string& name) const { return folder_->exists(name); }

private:
    std::unique_ptr<TempFolder> folder_;
};

} // namespace plinkzar_test
