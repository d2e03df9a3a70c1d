// One writer per data folder: an exclusive lock that the desktop host holds
// on its data folder for as long as it runs, so that two games on one
// folder cannot overwrite each other's progress (the last writer would win).
//
// The lock is an flock() on the file "plinkzar.lock" in the folder, which
// also holds the holder's process id for the message a second game shows.
// The kernel lets go of an flock when its holder exits in any way (a kill
// or a crash included), so a lock is never left stale; the file itself
// stays and is reused. A folder where the lock file cannot be made (a
// read-only or full folder) is not locked: the game runs, and its failed
// writes are reported as they happen and at exit.
#pragma once

#include <string>

namespace desktop {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "plinkzar.lock";

    enum class Result {
        Taken,       // this process holds the folder
        HeldByOther, // another process does; detail is its pid ("" if unknown)
        Unavailable, // no lock file could be made; detail says why
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock of folder (a path that may or may not end with '/').
    /// Never waits.
    Result acquire(const std::string& folder, std::string& detail);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace desktop
