/*
 * Reads and decodes the two progress files of a game folder and lists the files and copies that
 * belong to the game, without writing, renaming or deleting anything. The constructor makes the
 * path end with a slash, and the other paths are built by appending names to it. The member reads
 * pass the folder's own files to static readers that take any path, and these check existence,
 * then content, then form. No results are cached, so each call looks at the disk again.
 */
#include "SaveFolder.h"

#include "engine/storage/KeyValueStore.h"
#include "progress/KVEncryption.h"
#include "progress/ShopDataModel.h"
#include "progress/ShopManager.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace plinkzar {

SaveFolder::SaveFolder(const std::string& dir) : path_(dir) {
    if (path_.empty() || path_.back() != '/') {
        path_ += '/';
    }
}

bool SaveFolder::isFolder() const {
    std::error_code ec;
    return std::filesystem::is_directory(path_, ec);
}

std::string SaveFolder::storagePath() const {
    return path_ + engine::KeyValueStore::kFileName;
}

std::string SaveFolder::shopDataPath() const {
    return path_ + ShopManager::kDataFileName;
}

std::string SaveFolder::previousShopDataPath() const {
    return shopDataPath() + KVFileModel::kPreviousSuffix;
}

bool SaveFolder::readFile(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets the fail bit on out, not on in, so it counts as read, with empty text.
    // content is assigned only after this test and keeps its old value on failure.
    if (in.bad()) {
        return false;
    }
    content = out.str();
    return true;
}

SaveFolder::FileState SaveFolder::readStorage(std::map<std::string, std::string>& entries) const {
    return readStorageFile(storagePath(), entries);
}

SaveFolder::FileState SaveFolder::readShopData(std::string& json) const {
    return readShopDataFile(shopDataPath(), json);
}

SaveFolder::FileState SaveFolder::readStorageFile(const std::string& path,
                                                  std::map<std::string, std::string>& entries) {
    std::error_code ec;
    // Existence is tested first because readFile() returns the same false for an absent file and
    // an unreadable one.
    if (!std::filesystem::exists(path, ec)) {
        return FileState::Missing;
    }
    std::string text;
    if (!readFile(path, text) || !engine::KeyValueStore::deserialize(text, entries)) {
        return FileState::Damaged;
    }
    return FileState::Readable;
}

SaveFolder::FileState SaveFolder::readShopDataFile(const std::string& path, std::string& json) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return FileState::Missing;
    }
    std::string text;
    if (!readFile(path, text)) {
        return FileState::Damaged;
    }
    rapidjson::Document document;
    // Filled before the checks below, so a caller can get decoded text together with Damaged. When
    // the file is missing or unreadable, json is left as it was.
    json = KVEncryption::decryptString(text);
    // The order matters: the shape is examined only once parsing has succeeded and filled the
    // document.
    if (!KVFileModel::parseFileText(text, true, document) ||
        !ShopDataModel::hasValidShape(document)) {
        return FileState::Damaged;
    }
    return FileState::Readable;
}

namespace {

// The desktop's own files beside the progress (platform/desktop: the local
// leaderboard and the event log; the share picture; the host's lock).
constexpr const char* kLockFile = "plinkzar.lock";
constexpr const char* kDesktopFiles[] = {"leaderboard.json", "analytics.jsonl", "snapshot.png",
                                         kLockFile};

} // namespace

std::vector<std::string> SaveFolder::gameFiles() const {
    const std::string storage = engine::KeyValueStore::kFileName;
    const std::string shop = ShopManager::kDataFileName;
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path_, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A separate error code, so that failing to query one entry does not set ec and end the
        // whole listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        // The dot after the name takes in "qorvex00.prev" and "qorvex00.damaged-..." but keeps out
        // an unrelated "qorvex001".
        bool ours = name == storage || name.starts_with(storage + ".") || name == shop ||
                    name.starts_with(shop + ".");
        for (const char* file : kDesktopFiles) {
            // Desktop files match exactly or with a temporary ending: "snapshot.png.tmp-1" is
            // listed, "snapshot.png.bak" is not.
            ours = ours || name == file || name.starts_with(std::string(file) + ".tmp-");
        }
        if (ours) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool SaveFolder::heldByGame(std::string& pid) const {
    const std::string lock = path_ + kLockFile;
    // Opened read-only and without O_CREAT, so that asking the question does not leave a lock file
    // behind.
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false; // no lock file: no game has run here
    }
    // The shared, non-blocking request is refused with EWOULDBLOCK while another process has the
    // file locked exclusively; two of these probes do not block each other. Other flock errors
    // count as not held. errno is read before close(), which may change it, and closing gives up a
    // lock gained here.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    if (held) {
        std::string text;
        readFile(lock, text);
        // Keeps the first line: "4211\nabc" gives "4211", and text without a line break is kept
        // whole. When the lock is not held, pid is not touched.
        pid = text.substr(0, text.find('\n'));
    }
    return held;
}

std::vector<SaveFolder::KeptCopy> SaveFolder::keptCopies() const {
    const std::string storageDamaged = std::string(engine::KeyValueStore::kFileName) + ".damaged-";
    const std::string shopDamaged = std::string(ShopManager::kDataFileName) + ".damaged-";
    const std::string shopPrevious =
        std::string(ShopManager::kDataFileName) + KVFileModel::kPreviousSuffix;
    std::vector<KeptCopy> copies;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path_, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only the damaged and previous copies are collected; the live files and temporary copies
        // match neither test.
        if (name.starts_with(storageDamaged)) {
            copies.push_back({name, CopyKind::Storage});
        } else if (name == shopPrevious || name.starts_with(shopDamaged)) {
            copies.push_back({name, CopyKind::ShopData});
        }
    }
    // The previous version first, then by name, which the time stamps in
    // the names of damaged copies sort by age.
    std::sort(copies.begin(), copies.end(), [&](const KeptCopy& a, const KeptCopy& b) {
        // Comparing the two tests with each other lets the previous version, compared with itself,
        // fall through to the name and yield false, as std::sort requires for equal elements.
        if ((a.name == shopPrevious) != (b.name == shopPrevious)) {
            return a.name == shopPrevious;
        }
        return a.name < b.name;
    });
    return copies;
}

} // namespace plinkzar
