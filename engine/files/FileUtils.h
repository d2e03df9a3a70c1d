// Finding and reading files: the asset search paths, whole-file reads, the
// writable folder, atomic writes and property lists.
//
// Atomic writes also keep a record of the files whose latest write failed
// (a full disk, a folder made read-only): the files whose content on disk
// is older than what the program holds. A host reads it at exit to tell the
// player that progress was not kept; a later successful write of the same
// file takes it off the record again.
//
// Relative names are looked up in each search path in order, then in the
// resource root (the asset root), so that the size-class folder ("HD/...")
// shadows the shared assets. Successful look-ups are cached, because the game
// resolves the same few names (sounds, pictures) over and over; misses are
// not cached, so a file that appears later is found. Any change of the search
// paths or of the root clears the cache. All members may be called from any
// thread (asynchronous texture loads resolve names off the main thread).
//
// Packaged assets: on a phone the assets live inside the app package and
// have no path in the file system. With setPackagedAssets(true) the root
// and the relative search paths name folders of the package, and look-ups
// and reads below them go through SDL's file access (SDL_RWFromFile, which
// opens the package's assets on Android and relative files elsewhere).
// The paths found are then package paths, relative like the root, which the
// engine's image, font and sound loaders open the same way. Absolute paths
// (the writable folder) are always plain files.
#pragma once

#include "engine/files/PropertyList.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    /// Folder that relative search paths are resolved against (the asset
    /// root). Stored absolute and ending with '/'; the default is the
    /// current folder at first use.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const;

    /// Assets inside the app package (see above): the root is kept relative
    /// ("" for the package's own root). Clears the cache.
    void setPackagedAssets(bool packaged);
    bool isPackagedAssets() const;

    /// Search paths, tried in order; each relative one is taken below the
    /// resource root; "" means the root itself. The root is always tried
    /// last. Kept as given (a later change of the root moves them with it).
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const;
    /// Adds one search path at the back, or at the front; a path already in
    /// the list is moved there rather than listed twice.
    void addSearchPath(const std::string& path, bool front = false);

    /// Absolute path of the first match; an absolute existing path is
    /// returned as is; "" when nothing matches. Only regular files match.
    std::string fullPathForFilename(const std::string& filename) const;
    /// Name (looked up as above) or full path.
    bool isFileExist(const std::string& filename) const;

    /// Whole-file reads; empty on failure (no log; callers decide).
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    /// The writable folder, always ending with '/'. Default:
    /// "$XDG_DATA_HOME/plinkzar/", else "~/.local/share/plinkzar/", created
    /// on first use. setWritablePath creates the folder (and its parents);
    /// "" restores the default.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);
    /// The default writable folder, ending with '/', without creating it
    /// (a tool that reads it must leave a missing folder missing).
    static std::string getDefaultWritablePath();

    /// A count that grows with every change of the root, the search paths
    /// or the writable folder: a caller that keeps what a name resolved to
    /// (or what the writable folder held) keeps it while this stays the
    /// same. Any thread.
    uint64_t getGeneration() const { return generation_.load(std::memory_order_acquire); }

    /// Writes data to fullPath atomically: a temporary file beside it
    /// (named fullPath + ".tmp-<pid>-<n>"), written, flushed and fsync'ed,
    /// then renamed over fullPath, and the folder fsync'ed. A reader, or the
    /// next start after a kill or power loss, sees the old content or the
    /// new one, never a mix. An existing file keeps its permission bits.
    /// Returns false (and leaves the old file) on failure.
    bool writeStringToFileAtomically(const std::string& data, const std::string& fullPath) const;

    /// Files whose latest atomic write failed, each with the reason (the
    /// system's error text), sorted by path.
    std::map<std::string, std::string> getFilesNotWritten() const;
    /// Forgets that record (tests, and a host that starts over).
    void clearFilesNotWritten();

    /// Renames a damaged file beside itself as
    /// "<path>.damaged-<YYYYmmdd-HHMMSS>" (with "-<n>" added when that name
    /// is taken) so that nothing it held is lost. Returns the new path, or
    /// "" when the file could not be renamed (errno tells why).
    static std::string keepDamagedFile(const std::string& path);
    /// Removes the temporary files that an atomic write of path killed
    /// midway left beside it ("<path>.tmp-<pid>-<n>") when their writer
    /// process is gone; a writer that still runs keeps its file. A process
    /// id that runs again may belong to another program by now (ids are
    /// reused), so a host that knows it is the folder's only writer says so
    /// with setSoleWriter, and then every other process's file goes.
    static void removeStaleTemporaries(const std::string& path);
    /// True: this process is the only one that writes in the folders it
    /// loads from (a host holding its data folder's lock).
    static void setSoleWriter(bool sole);

    /// Property list of a file (see PropertyList.h); nullopt when unreadable
    /// or malformed (malformed content is logged once, naming the file).
    std::optional<PlistValue> getPropertyListFromFile(const std::string& filename) const;

private:
    FileUtils();
    std::string resolveLocked(const std::string& filename) const;
    void ensureWritableFolder() const;

    mutable std::mutex mutex_;
    bool packaged_ = false;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
    mutable bool writableReady_ = false;
    mutable std::unordered_map<std::string, std::string> cache_;
    mutable std::map<std::string, std::string> notWritten_;
    static std::atomic<bool> soleWriter_;
    std::atomic<uint64_t> generation_{1};
};

} // namespace engine
