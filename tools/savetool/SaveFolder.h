// A data folder of the game as savetool sees it: the key-value storage file
// and the shop data file "qorvex00", and the copies the game keeps of them
// (the shop data's previous version "qorvex00.prev", and every damaged file
// it renamed aside as "<name>.damaged-<time>"), read without changing
// anything. Reading
// goes past the engine's store on purpose: the store renames a damaged file
// aside and tidies temporary files when it loads, and a support tool must
// leave a folder exactly as it found it.
#pragma once

#include <map>
#include <string>
#include <vector>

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
    /// The shop data's previous version, which the game restores when the
    /// file itself is damaged.
    std::string previousShopDataPath() const;

    /// The raw entries (enciphered names and values) of the storage file.
    /// Damaged when the file cannot be read or is not a well-formed store.
    FileState readStorage(std::map<std::string, std::string>& entries) const;
    /// The plain JSON text of the shop data file. Damaged when the file
    /// cannot be read, does not decode or does not hold a JSON object of the
    /// shop's shape: what the game would reset at its next start.
    FileState readShopData(std::string& json) const;

    enum class CopyKind { Storage, ShopData };
    struct KeptCopy {
        std::string name; // file name in the folder
        CopyKind kind;
    };
    /// The kept copies in the folder, by name (the previous version first
    /// for the shop data, then damaged copies oldest first).
    std::vector<KeptCopy> keptCopies() const;

    /// The files of the game present in the folder, by name: the storage
    /// and shop data files, the shop data's previous version, their damaged
    /// and temporary copies, and the desktop's leaderboard, event log,
    /// share picture and lock file. Other files are not the game's and are
    /// never listed (the folder may be shared).
    std::vector<std::string> gameFiles() const;
    /// True while a game holds the folder's lock (it would write its own
    /// progress back over a change); pid is then what its lock file names.
    bool heldByGame(std::string& pid) const;

    /// The same reads for any file (a kept copy).
    static FileState readStorageFile(const std::string& path,
                                     std::map<std::string, std::string>& entries);
    static FileState readShopDataFile(const std::string& path, std::string& json);

private:
    static bool readFile(const std::string& path, std::string& content);

    std::string path_;
};

} // namespace plinkzar
