// A fresh folder for one test under the system's temporary folder, removed
// with everything in it when the object goes. Shared by every suite that
// reads or writes files, so each test starts from an empty folder and leaves
// nothing behind.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace plinkzar_test {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "plinkzar-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ec);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// False when the folder could not be made (then path() is empty).
    bool ok() const { return !path_.empty(); }
    /// The folder, without a trailing '/'.
    const std::string& path() const { return path_; }
    /// The folder with a trailing '/', as the engine's writable path wants it.
    std::string dir() const { return path_ + "/"; }
    /// The path of a file below the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string operator/(const std::string& name) const { return file(name); }

    /// Writes a file below the folder (creating its parents); returns its path.
    std::string write(const std::string& name, const std::string& content) const {
        std::string full = file(name);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary | std::ios::trunc) << content;
        return full;
    }
    /// The content of a file below the folder; empty when it is missing.
    std::string read(const std::string& name) const { return readFile(file(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

private:
    std::string path_;
};

} // namespace plinkzar_test
