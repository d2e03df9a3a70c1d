// The process-wide key-value storage: string values under string keys, kept
// in one file in the writable folder ("storage.kv" unless a path is set).
//
// Every change rewrites the whole file through
// FileUtils::writeStringToFileAtomically, so a crash or a kill at any moment
// leaves the previous content or the new one, never a torn file. The store is
// small (a handful of settings), so a full rewrite costs less than any
// journal would; a set that stores the value already held writes nothing.
//
// File format: a text file, line 1 "plinkzar-kv 1", then one entry a line as
// "key<TAB>value", sorted by key, then "end <entry count>". Keys and values
// are arbitrary bytes: backslash, tab, line feed, carriage return and other
// control bytes are written as escapes (\\ \t \n \r \xHH), everything else as
// is. The closing count catches a file cut short by something other than us
// (a copy, a full disk in another tool).
//
// A file that cannot be read or parsed is not lost: it is renamed beside
// itself as "<name>.damaged-<YYYYmmdd-HHMMSS>", one line is logged, and the
// store starts empty. Temporary files left by a writer that was killed
// (their process is gone) are removed when the file is loaded.
//
// A write that fails (full disk, read-only folder) keeps the change in memory
// and logs one line per file, naming it and the reason; the next change or
// flush() tries again.
//
// The file is loaded on first use. Without an explicit path the store follows
// the writable folder of FileUtils: when that folder changes, the next call
// loads the file found there. Calls are serialised by a mutex.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace engine {

class KeyValueStore {
public:
    /// Name of the file in the writable folder.
    static constexpr const char* kFileName = "storage.kv";

    static KeyValueStore& getInstance();

    /// A store on FileUtils' writable folder (loaded on first use).
    KeyValueStore() = default;
    /// A store on the given file (loaded on first use).
    explicit KeyValueStore(std::string fullPath);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Stores value under key and rewrites the file. Returns false when the
    /// file could not be written; the value is kept in memory all the same
    /// and goes to disk with the next successful write.
    bool setStringForKey(const std::string& key, const std::string& value);
    /// The value under key, or defaultValue when there is none.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    bool hasKey(const std::string& key);
    /// Removes key (nothing happens when it is absent) and rewrites the file.
    bool deleteValueForKey(const std::string& key);
    /// Writes the file now. Every change already does; this exists for
    /// callers that want to be sure (it retries a write that failed).
    bool flush();

    /// Moves the store to another file and loads it ("" follows the writable
    /// folder again). What was held in memory is dropped, not written.
    void setFilePath(const std::string& fullPath);
    /// The file in use.
    std::string getFilePath();
    /// Drops what is in memory and reads the file again, as a new start of
    /// the process would.
    void reload();

    /// A count that grows whenever what the store holds may have changed (a
    /// set or a removal that changed something, a load, a move to another
    /// file, including a change of the writable folder it follows): a
    /// caller that keeps a value it read keeps it while this stays the same.
    uint64_t getChangeCount();

    /// The text the file holds for these entries, and the way back (false
    /// when the text is not a well-formed store file). Exposed for tests and
    /// tools.
    static std::string serialize(const std::map<std::string, std::string>& entries);
    static bool deserialize(const std::string& text, std::map<std::string, std::string>& entries);

private:
    std::string currentPathLocked() const;
    void ensureLoadedLocked();
    void loadLocked(const std::string& path);
    bool writeLocked();

    std::mutex mutex_;
    std::string explicitPath_;
    std::string loadedPath_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool writeFailureLogged_ = false; // of loadedPath_: one line per file
    uint64_t changes_ = 0;
    uint64_t filesGeneration_ = 0; // FileUtils' generation at the last look
    std::map<std::string, std::string> entries_;
};

} // namespace engine
