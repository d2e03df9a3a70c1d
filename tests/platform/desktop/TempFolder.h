// A fresh folder per test under the test temp folder, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace plinkzar_test {

class TempFolder {
public:
    TempFolder() {
        // Null when no test is running, so a TempFolder has to be made inside a test or as a
        // member of its fixture. Make one per test: a second gets the same path and empties it.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            // Parameterised tests have slashes in their names, which would otherwise make nested
            // folders.
            if (c == '/') {
                c = '_';
            }
        }
        path_ = std::filesystem::path(::testing::TempDir()) /
                ("plinkzar-" + std::to_string(getpid()) + "-" + name);
        // A process id can come round again, so leftovers are cleared first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code remove_all() does not throw on file errors, which would end the
        // program in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    /// The folder, ending with '/'.
    std::string path() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

} // namespace plinkzar_test
