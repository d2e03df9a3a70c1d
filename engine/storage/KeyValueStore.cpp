/*
 * Holds string pairs in memory and mirrors them to a text file, rewriting the whole file on a
 * change. The get, set, delete and flush calls take mutex_ and make sure that the file for the
 * current path is loaded. The file has a header, one escaped line per pair and a closing count, so
 * deserialize() can tell a file that was cut short from a complete one. A failed write leaves
 * dirty_ set, and later calls that set, delete or flush try again with everything in memory.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

namespace engine {

namespace {

constexpr const char* kHeader = "plinkzar-kv 1";

// Tabs and newlines separate fields and lines in the file, so they must not appear raw in a key or
// value. Other control bytes become hex, for instance 0x1b gives \x1b, and bytes from 0x80 up pass
// unchanged, which keeps UTF-8 intact. The loop variable is unsigned so that those bytes do not
// compare as below 0x20.
void appendEscaped(std::string& out, const std::string& s) {
    static const char* hex = "0123456789abcdef";
    for (unsigned char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reverses appendEscaped() and returns false on a raw tab or carriage return, an unknown or
// incomplete escape; out may then hold part of the text. Refusing raw tabs also limits an entry
// line to one tab.
bool unescape(std::string_view in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '\t' || c == '\r') {
            return false;
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (++i >= in.size()) {
            return false;
        }
        switch (in[i]) {
        case '\\':
            out.push_back('\\');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'n':
            out.push_back('\n');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case 'x': {
            int hi = i + 1 < in.size() ? hexDigit(in[i + 1]) : -1;
            int lo = i + 2 < in.size() ? hexDigit(in[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                return false;
            }
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// Moves a damaged file out of the way under a name that is not taken yet.
void keepDamagedFile(const std::string& path) {
    std::string aside = FileUtils::keepDamagedFile(path);
    if (!aside.empty()) {
        log("storage: '%s' is damaged or unreadable; kept as '%s', starting empty", path.c_str(),
            aside.c_str());
    } else {
        log("storage: '%s' is damaged or unreadable and could not be moved aside (%s); starting "
            "empty, it will be replaced on the next write",
            path.c_str(), std::strerror(errno));
    }
}

} // namespace

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return instance;
}

KeyValueStore::KeyValueStore(std::string fullPath) : explicitPath_(std::move(fullPath)) {}

// The map is sorted, so equal entries give equal bytes. An empty store is written as the header
// and "end 0".
std::string KeyValueStore::serialize(const std::map<std::string, std::string>& entries) {
    std::string out = kHeader;
    out.push_back('\n');
    for (const auto& [key, value] : entries) {
        appendEscaped(out, key);
        out.push_back('\t');
        appendEscaped(out, value);
        out.push_back('\n');
    }
    out += "end " + std::to_string(entries.size()) + "\n";
    return out;
}

// Returns true only for a complete text and leaves entries empty otherwise, so a caller never sees
// part of a file.
bool KeyValueStore::deserialize(const std::string& text,
                                std::map<std::string, std::string>& entries) {
    entries.clear();
    std::string_view rest(text);
    auto nextLine = [&rest](std::string_view& line) {
        size_t nl = rest.find('\n');
        // A line counts only with its newline, so "end 12" cut down to "end 1" is not taken for an
        // end.
        if (nl == std::string_view::npos) {
            return false;
        }
        line = rest.substr(0, nl);
        rest.remove_prefix(nl + 1);
        return true;
    };
    std::string_view line;
    if (!nextLine(line) || line != kHeader) {
        return false;
    }
    std::string key, value;
    while (nextLine(line)) {
        size_t tab = line.find('\t');
        // Entry lines always hold a tab (tabs in keys are escaped); the
        // closing line never does, so a key such as "end 3" is no end.
        if (tab == std::string_view::npos && line.starts_with("end ")) {
            std::string count(line.substr(4));
            // The end line has to be the last one, and comparing text instead of numbers avoids
            // overflow and refuses "end 03" for 3 entries.
            bool ok = rest.empty() && !count.empty() &&
                      count.find_first_not_of("0123456789") == std::string::npos &&
                      count == std::to_string(entries.size());
            if (!ok) {
                entries.clear();
            }
            return ok;
        }
        // emplace reports a key seen before, so a duplicate makes the whole text invalid.
        if (tab == std::string_view::npos || !unescape(line.substr(0, tab), key) ||
            !unescape(line.substr(tab + 1), value) || !entries.emplace(key, value).second) {
            entries.clear();
            return false;
        }
    }
    entries.clear();
    return false;
}

// The methods ending in Locked expect the caller to hold mutex_. Without an explicit path the
// writable folder is asked anew each time, so the file in use can change between calls.
std::string KeyValueStore::currentPathLocked() const {
    if (!explicitPath_.empty()) {
        return explicitPath_;
    }
    return FileUtils::getInstance().getWritablePath() + kFileName;
}

void KeyValueStore::ensureLoadedLocked() {
    std::string path = currentPathLocked();
    if (!loaded_ || path != loadedPath_) {
        loadLocked(path);
    }
}

void KeyValueStore::loadLocked(const std::string& path) {
    ++changes_;
    entries_.clear();
    // A new path gets its own first failure message; reloading the same one does not bring it
    // back.
    if (path != loadedPath_) {
        writeFailureLogged_ = false;
    }
    loaded_ = true;
    loadedPath_ = path;
    dirty_ = false;
    FileUtils::removeStaleTemporaries(path);
    struct stat st;
    // If lstat fails, as for a store never written, the store starts empty with nothing to move
    // aside. A dangling link still counts as present, since lstat does not follow it.
    if (::lstat(path.c_str(), &st) != 0) {
        return;
    }
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    bool readOk = f != nullptr;
    if (f != nullptr) {
        char buffer[16 * 1024];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
            text.append(buffer, n);
        }
        // fread returns 0 both at the end and on an error; only ferror tells them apart, and a
        // partial read must not pass for the whole file.
        readOk = std::ferror(f) == 0;
        std::fclose(f);
    }
    if (!readOk || !deserialize(text, entries_)) {
        entries_.clear();
        keepDamagedFile(path);
    }
}

bool KeyValueStore::writeLocked() {
    bool ok =
        FileUtils::getInstance().writeStringToFileAtomically(serialize(entries_), loadedPath_);
    if (!ok && !writeFailureLogged_) {
        writeFailureLogged_ = true;
        const auto failures = FileUtils::getInstance().getFilesNotWritten();
        const auto reason = failures.find(loadedPath_);
        log("storage: cannot write '%s' (%s); changes are kept in memory until a write succeeds",
            loadedPath_.c_str(), reason != failures.end() ? reason->second.c_str() : "unknown");
    }
    dirty_ = !ok;
    return ok;
}

bool KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    auto it = entries_.find(key);
    // An unchanged value needs no write unless an earlier one failed, as the file is then behind
    // the memory.
    if (it != entries_.end() && it->second == value && !dirty_) {
        return true;
    }
    entries_[key] = value;
    ++changes_;
    return writeLocked();
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    auto it = entries_.find(key);
    return it != entries_.end() ? it->second : defaultValue;
}

bool KeyValueStore::hasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    return entries_.count(key) != 0;
}

bool KeyValueStore::deleteValueForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    // With nothing to erase, a pending write still gets another try.
    if (entries_.erase(key) == 0) {
        return dirty_ ? writeLocked() : true;
    }
    ++changes_;
    return writeLocked();
}

bool KeyValueStore::flush() {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    return dirty_ ? writeLocked() : true;
}

// Loads at once, dropping the entries held so far, even unwritten ones. An empty path goes back to
// the writable folder.
void KeyValueStore::setFilePath(const std::string& fullPath) {
    std::lock_guard lock(mutex_);
    explicitPath_ = fullPath;
    loadLocked(currentPathLocked());
}

std::string KeyValueStore::getFilePath() {
    std::lock_guard lock(mutex_);
    return currentPathLocked();
}

void KeyValueStore::reload() {
    std::lock_guard lock(mutex_);
    loadLocked(currentPathLocked());
}

uint64_t KeyValueStore::getChangeCount() {
    std::lock_guard lock(mutex_);
    // The file in use depends on the writable folder only without a path of
    // its own; only a change there can make the store load another file.
    const uint64_t files = FileUtils::getInstance().getGeneration();
    if (!loaded_ || (explicitPath_.empty() && files != filesGeneration_)) {
        ensureLoadedLocked();
        // files was read before loading, so a folder change during the load is noticed on the next
        // call.
        filesGeneration_ = files;
    }
    return changes_;
}

} // namespace engine
