// A data folder of the game as savetool sees it: the key-value storage file
// and the shop data file "qorvex00", read without changing anything. Reading
// goes past the engine's store on purpose: the store renames a damaged file
// aside and tidies temporary files when it loads, and a support tool must
// leave a folder exactly as it found it.
#pragma once

#include <map>
#include <string>

namespace plinkzar {

class SaveFolder {
public:
    enum class FileState { Missing, Readable, Damaged };

    /// dir need not end with '/'.
    explicit SaveFolder(const std::string& dir);

    bool isFolder() const;
    /// The folder, ending with '/'.
    const std::string& path() const { return path_; }
    std::string storagePath() const;
    std::string shopDataPath() const;

    /// The raw entries (enciphered names and values) of the storage file.
    /// Damaged when the file cannot be read or is not a well-formed store.
    FileState readStorage(std::map<std::string, std::string>& entries) const;
    /// The plain JSON text of the shop data file. Damaged when the file
    /// cannot be read, does not decode or does not hold a JSON object of the
    /// shop's shape: what the game would reset at its next start.
    FileState readShopData(std::string& json) const;

private:
    static bool readFile(const std::string& path, std::string& content);

    std::string path_;
};

} // namespace plinkzar
