/*
 * Loads a JSON document from its file, falls back to the previous version when that fails, and
 * writes the whole document back on save. Loading and restoring parse into a separate document and
 * swap it in only once it reads well. Two remembered texts steer the backup: lastGood_, the
 * content last read or written, and previousOnDisk_, the content known to be in the backup file.
 * They are compared in encoded form, exactly as the files hold them.
 */
#include "progress/KVFileModel.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"
#include "progress/KVEncryption.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cstring>

namespace plinkzar {

// Inside this constructor virtual calls stop at this class, so a subclass's file name or document
// check would not be used; subclasses take the other constructor and call preload() themselves.
KVFileModel::KVFileModel(const std::string& fileName) : KVFileModel(fileName, false) {
    KVFileModel::preload();
}

KVFileModel::KVFileModel(const std::string& fileName, bool encrypted)
    : fileName_(fileName), encrypted_(encrypted) {
    // A new rapidjson document is null, which would be saved as "null"; this makes it an object
    // from the start.
    document_.SetObject();
}

KVFileModel::~KVFileModel() = default;

std::string KVFileModel::getFileName() const {
    return fileName_;
}

std::string KVFileModel::getFilePath() const {
    return engine::FileUtils::getInstance().getWritablePath() + getFileName();
}

std::string KVFileModel::getPreviousFilePath() const {
    return getFilePath() + kPreviousSuffix;
}

bool KVFileModel::isUsableDocument(const rapidjson::Value& root) const {
    return root.IsObject();
}

std::string KVFileModel::encodeFileText(const std::string& json) const {
    return encrypted_ ? KVEncryption::encryptString(json) : json;
}

std::string KVFileModel::toJsonText() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document_.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool KVFileModel::parseFileText(const std::string& fileText, bool encrypted,
                                rapidjson::Document& out) {
    // A text that does not decipher arrives here as the empty text, so it is judged by the same
    // parse as a plain file.
    const std::string text = encrypted ? KVEncryption::decryptString(fileText) : fileText;
    return engine::JsonText::parse(text, out).empty() && out.IsObject();
}

bool KVFileModel::readsWell(const std::string& fileText, rapidjson::Document& out) const {
    // The order matters: isUsableDocument sees only a root already known to be an object.
    return parseFileText(fileText, encrypted_, out) && isUsableDocument(out);
}

namespace {

// Moves a damaged file aside and says where it went.
void keepAside(const std::string& path) {
    const std::string aside = engine::FileUtils::keepDamagedFile(path);
    if (!aside.empty()) {
        engine::log("data file '%s' is damaged; kept as '%s'", path.c_str(), aside.c_str());
    } else {
        engine::log("data file '%s' is damaged and could not be moved aside (%s)", path.c_str(),
                    std::strerror(errno));
    }
}

} // namespace

bool KVFileModel::restoreFromPrevious(const std::string& path) {
    const std::string previous = path + kPreviousSuffix;
    auto& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(previous)) {
        return false;
    }
    const std::string text = files.getStringFromFile(previous);
    rapidjson::Document parsed;
    if (!readsWell(text, parsed)) {
        keepAside(previous);
        return false;
    }
    // The swap exchanges the allocators along with the values, so references into the old document
    // must not be kept across a load.
    document_.Swap(parsed);
    lastGood_ = text;
    // Both texts now match, so the next save sees that the backup already holds this version and
    // does not write it again.
    previousOnDisk_ = text;
    engine::log("data file '%s' restored from its previous version '%s'", path.c_str(),
                previous.c_str());
    // The result is not needed: if this write fails, the restored document is still in memory and
    // the next save tries again.
    write(text, path);
    return true;
}

void KVFileModel::preload() {
    if (getFileName().empty()) {
        engine::log("Yo forgot to set file name");
        return;
    }
    auto& files = engine::FileUtils::getInstance();
    const std::string path = getFilePath();
    engine::FileUtils::removeStaleTemporaries(path);
    engine::FileUtils::removeStaleTemporaries(path + kPreviousSuffix);
    // Forgets the texts of any earlier load, so that a later save cannot store them as the
    // previous version of what is read now.
    lastGood_.clear();
    previousOnDisk_.clear();

    const bool existed = files.isFileExist(path);
    if (existed) {
        const std::string text = files.getStringFromFile(path);
        rapidjson::Document parsed;
        if (readsWell(text, parsed)) {
            document_.Swap(parsed);
            lastGood_ = text;
            return;
        }
        engine::log("invalida data");
        keepAside(path);
    }
    // Reached for a missing file as well as a damaged one, so a file that was deleted comes back
    // while its backup reads well.
    if (restoreFromPrevious(path)) {
        return;
    }
    document_.SetObject();
    if (existed) {
        engine::log("data file '%s': no readable previous version; starting from the defaults",
                    path.c_str());
        // Nothing is written here, and lastGood_ stays empty, so the next save creates the file
        // without touching the backup.
        return;
    }
    const std::string empty = encodeFileText("{}");
    if (write(empty, path)) {
        lastGood_ = empty;
    }
}

bool KVFileModel::write(const std::string& text, const std::string& path) {
    auto& files = engine::FileUtils::getInstance();
    if (files.writeStringToFileAtomically(text, path)) {
        return true;
    }
    // The main file and its backup each have their own flag, and a later success does not clear
    // it, so each path is logged at most once in the model's life.
    bool& logged = path == getFilePath() ? writeFailureLogged_ : previousFailureLogged_;
    if (!logged) {
        logged = true;
        const auto failures = files.getFilesNotWritten();
        const auto reason = failures.find(path);
        engine::log("data file '%s' cannot be written (%s); changes are kept in memory until a "
                    "write succeeds",
                    path.c_str(), reason != failures.end() ? reason->second.c_str() : "unknown");
    }
    return false;
}

// Saving B over A and then C leaves C in the file and B in the backup. Saving B twice keeps A in
// the backup, because an unchanged text is not copied there. A backup that cannot be written does
// not stop the save itself.
bool KVFileModel::save() {
    if (getFileName().empty()) {
        return false;
    }
    const std::string text = encodeFileText(toJsonText());
    // The version being replaced goes beside the file first: a kill between
    // the two writes leaves both holding it.
    if (!lastGood_.empty() && lastGood_ != text && previousOnDisk_ != lastGood_ &&
        write(lastGood_, getPreviousFilePath())) {
        previousOnDisk_ = lastGood_;
    }
    if (!write(text, getFilePath())) {
        return false;
    }
    // Set only after the write succeeded; after a failure lastGood_ still describes the file on
    // disk, which is what the next save must back up.
    lastGood_ = text;
    return true;
}

} // namespace plinkzar
