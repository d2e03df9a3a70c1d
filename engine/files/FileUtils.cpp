/*
 * Finds files, reads them whole, and replaces them so that the target holds either the old or the
 * new content. Relative names go through the search paths, then the resource root, and hits are
 * cached. The path found decides the reader: one starting with '/' goes through stdio, another
 * through SDL as part of the app package. mutex_ guards the settings, the cache and the record of
 * failed writes; it is held during lookups but not while contents are read or written.
 */
#include "engine/files/FileUtils.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

// An empty dir turns into "/", the root of the file system, so callers deal with the empty case
// first.
std::string withTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') {
        dir.push_back('/');
    }
    return dir;
}

// In the current folder /work, "a/../b" gives "/work/b/" and "." gives "/work/". The folder need
// not exist.
std::string absoluteFolder(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(dir), ec);
    if (ec) {
        p = fs::path(dir);
    }
    return withTrailingSlash(p.lexically_normal().string());
}

// stat follows links, so a link to a regular file counts as one.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isPackagePath(const std::string& path) {
    return !path.empty() && path.front() != '/';
}

// A file of the app package, opened through SDL's file access. Where the
// package path is also a path of the file system (a computer), a folder
// there is no file, though stdio would open it.
bool packageFileExists(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return false;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    SDL_RWclose(file);
    return true;
}

// Appends to out, which readWholeFile has emptied beforehand.
template <class Container> bool readPackageFile(const std::string& path, Container& out) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        size_t n = SDL_RWread(file, buffer, 1, sizeof buffer);
        if (n == 0) {
            break;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    SDL_RWclose(file);
    return true;
}

// Tries XDG_DATA_HOME, then HOME, then the user database, and last a folder under the current one.
// An empty HOME counts as unset. HOME=/home/u gives "/home/u/.local/share/plinkzar/".
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdg != nullptr && xdg[0] == '/') {
        return withTrailingSlash(xdg) + "plinkzar/";
    }
    const char* home = std::getenv("HOME");
    std::string homeDir = home != nullptr ? home : "";
    if (homeDir.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
            homeDir = pw->pw_dir;
        }
    }
    if (homeDir.empty()) {
        return absoluteFolder("plinkzar-data");
    }
    return withTrailingSlash(homeDir) + ".local/share/plinkzar/";
}

// An empty path is what a failed lookup returns, and it fails here, so callers can pass on the
// result of fullPathForFilename unchecked.
template <class Container> bool readWholeFile(const std::string& path, Container& out) {
    out.clear();
    if (path.empty()) {
        return false;
    }
    if (isPackagePath(path)) {
        return readPackageFile(path, out);
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, f);
        out.insert(out.end(), buffer, buffer + n);
        // A short read means the end or an error, and ferror tells which. A file of exactly 64 KiB
        // takes a second read of zero bytes. After an error the part already read is dropped.
        if (n < sizeof buffer) {
            ok = std::ferror(f) == 0;
            break;
        }
    }
    std::fclose(f);
    if (!ok) {
        out.clear();
    }
    return ok;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated. On false, errno still holds the reason for the caller.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder, not the file, so the folder needs its own fsync for the new name to
// survive a power cut. This is best effort: a failure is not reported.
void syncFolderOf(const std::string& fullPath) {
    std::string folder = fs::path(fullPath).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : resourceRoot_(absoluteFolder(".")) {}

void FileUtils::setResourceRoot(const std::string& dir) {
    std::lock_guard lock(mutex_);
    // In a package the root may be "", its top level. Otherwise the root is made absolute, so that
    // paths built on it start with '/' and are not taken for package paths.
    if (packaged_) {
        resourceRoot_ = dir.empty() ? std::string() : withTrailingSlash(dir);
    } else {
        resourceRoot_ = absoluteFolder(dir.empty() ? "." : dir);
    }
    // Cached entries point below the old root.
    cache_.clear();
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

// Also resets the root, so a root of the caller's own has to be set after this call.
void FileUtils::setPackagedAssets(bool packaged) {
    std::lock_guard lock(mutex_);
    packaged_ = packaged;
    if (packaged_) {
        resourceRoot_.clear();
    } else {
        resourceRoot_ = absoluteFolder(".");
    }
    cache_.clear();
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

bool FileUtils::isPackagedAssets() const {
    std::lock_guard lock(mutex_);
    return packaged_;
}

const std::string& FileUtils::getResourceRoot() const {
    std::lock_guard lock(mutex_);
    return resourceRoot_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(mutex_);
    searchPaths_ = paths;
    cache_.clear();
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

const std::vector<std::string>& FileUtils::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard lock(mutex_);
    // Removing the path first keeps it from being listed twice and lets a repeated call move it to
    // the other end.
    std::erase(searchPaths_, path);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
    cache_.clear();
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

// The caller holds mutex_. Returns "" when nothing is found. Misses are not cached, so a file that
// appears later is found, while a cached hit is returned without looking at the disk again.
std::string FileUtils::resolveLocked(const std::string& filename) const {
    if (filename.empty()) {
        return {};
    }
    if (filename.front() == '/') {
        return isRegularFile(filename) ? filename : std::string();
    }
    if (auto it = cache_.find(filename); it != cache_.end()) {
        return it->second;
    }
    auto tryFolder = [&](const std::string& folder) -> std::string {
        std::string candidate = fs::path(folder + filename).lexically_normal().string();
        if (isPackagePath(candidate)) {
            // A relative candidate counts only when assets are packaged.
            return packaged_ && packageFileExists(candidate) ? candidate : std::string();
        }
        return isRegularFile(candidate) ? candidate : std::string();
    };
    std::string found;
    for (const std::string& path : searchPaths_) {
        // With the root "/g/res/", the search path "hd" becomes "/g/res/hd/", while "/opt/x" is
        // used as it is and becomes "/opt/x/".
        std::string folder = path.empty() || path.front() != '/' ? resourceRoot_ + path : path;
        // A package's root is "" and stays so; every other folder ends in '/'.
        folder = folder.empty() ? folder : withTrailingSlash(folder);
        found = tryFolder(folder);
        if (!found.empty()) {
            break;
        }
    }
    // The root comes last, so a file in a search path hides one of the same name in the root.
    if (found.empty()) {
        found = tryFolder(resourceRoot_);
    }
    if (!found.empty()) {
        cache_.emplace(filename, found);
        // A package path is relative: looked up again, it must find itself.
        cache_.emplace(found, found);
    }
    return found;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::lock_guard lock(mutex_);
    return resolveLocked(filename);
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string out;
    readWholeFile(fullPathForFilename(filename), out);
    return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<uint8_t> out;
    readWholeFile(fullPathForFilename(filename), out);
    return out;
}

// The caller holds mutex_. The flag limits this to one attempt for each folder chosen.
void FileUtils::ensureWritableFolder() const {
    if (writableReady_) {
        return;
    }
    std::error_code ec;
    fs::create_directories(fs::path(writablePath_), ec);
    writableReady_ = true;
}

std::string FileUtils::getDefaultWritablePath() {
    return defaultWritablePath();
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    // The default is worked out on first use, unless setWritablePath came earlier.
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
        writableReady_ = false;
    }
    ensureWritableFolder();
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard lock(mutex_);
    writablePath_ = dir.empty() ? defaultWritablePath() : absoluteFolder(dir);
    writableReady_ = false;
    ensureWritableFolder();
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

// Writes a temporary file, syncs it and renames it over the target. A failure before the rename
// leaves the old file as it was. The reason for a failed write is kept under fullPath until a
// later write to that path succeeds or the record is cleared.
bool FileUtils::writeStringToFileAtomically(const std::string& data,
                                            const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') {
        return false;
    }
    static std::atomic<unsigned> counter{0};
    // The temporary sits beside the target because rename is atomic only within one file system.
    // The process id and counter keep writers apart, as in "save.tmp-4211-0";
    // removeStaleTemporaries reads the id back out of this form, so the two must change together.
    std::string temp = fullPath + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1));
    auto failed = [&](int error) {
        std::lock_guard lock(mutex_);
        notWritten_[fullPath] = std::strerror(error);
        return false;
    };
    // O_EXCL makes the open fail rather than write into a file that already has this name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failed(errno);
    }
    // An existing target passes its permission bits on to the new file, which would otherwise have
    // 0644 less the umask.
    struct stat old;
    if (::stat(fullPath.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 07777);
    }
    int error = 0;
    // The data must be on disk before the rename; otherwise a crash could leave the new name on
    // incomplete content.
    if (!writeAll(fd, data.data(), data.size()) || ::fsync(fd) != 0) {
        error = errno;
    }
    // close can report a late write error too, but an earlier error is the one kept.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temp.c_str(), fullPath.c_str()) == 0) {
        syncFolderOf(fullPath);
        std::lock_guard lock(mutex_);
        notWritten_.erase(fullPath);
        return true;
    }
    // Still zero here means that the rename failed. errno is saved before unlink can overwrite it.
    if (error == 0) {
        error = errno;
    }
    ::unlink(temp.c_str());
    return failed(error);
}

std::atomic<bool> FileUtils::soleWriter_{false};

void FileUtils::setSoleWriter(bool sole) {
    soleWriter_.store(sole);
}

std::map<std::string, std::string> FileUtils::getFilesNotWritten() const {
    std::lock_guard lock(mutex_);
    return notWritten_;
}

void FileUtils::clearFilesNotWritten() {
    std::lock_guard lock(mutex_);
    notWritten_.clear();
}

namespace {

// Local time to the second, so two calls within one second give the same text.
std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

// lstat does not follow links, so a dangling link also counts as a name in use.
bool pathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

// Moves the file aside in its own folder and returns the new path, or "" if it could not be moved.
// When the stamped name is taken, it tries "-1" up to "-999".
std::string FileUtils::keepDamagedFile(const std::string& path) {
    const std::string stamp = path + ".damaged-" + timestamp();
    std::string aside = stamp;
    for (int n = 1; pathExists(aside) && n < 1000; ++n) {
        aside = stamp + "-" + std::to_string(n);
    }
    // Checked once more because the loop may have run out of names, and rename would replace an
    // existing file.
    if (pathExists(aside) || ::rename(path.c_str(), aside.c_str()) != 0) {
        return {};
    }
    syncFolderOf(path);
    return aside;
}

// Deletes temporaries left for path by processes that ended before their rename. Errors while
// listing the folder end the scan quietly.
void FileUtils::removeStaleTemporaries(const std::string& path) {
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        char* rest = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &rest, 10);
        // For "save.tmp-4211-0", pid is 4211 and rest points at "-0". Names without digits or the
        // second dash are not of this form, and this process's own files may still be in use by
        // another thread.
        if (rest == name.c_str() + prefix.size() || *rest != '-' || pid <= 0 || pid == ::getpid()) {
            continue;
        }
        // Signal 0 sends nothing and only asks whether the process exists. ESRCH means it is gone;
        // another error, such as EPERM for another user's process, leaves the file alone. A sole
        // writer skips the question.
        if (soleWriter_.load() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

// A file that is not found or cannot be read gives nullopt before any parsing.
std::optional<PlistValue> FileUtils::getPropertyListFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    std::string xml;
    if (!readWholeFile(path, xml)) {
        return std::nullopt;
    }
    return parsePropertyList(xml, path);
}

} // namespace engine
