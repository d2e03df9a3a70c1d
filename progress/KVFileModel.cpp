#include "progress/KVFileModel.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "progress/KVEncryption.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace plinkzar {

namespace {

/// Removes the temporary files that a save killed midway left beside path
/// (named path + ".tmp-<pid>-<n>" by the atomic writer) when their writer
/// is gone; a writer that still runs keeps its file.
void removeStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

} // namespace

KVFileModel::KVFileModel(const std::string& fileName) : KVFileModel(fileName, false) {
    KVFileModel::preload();
}

KVFileModel::KVFileModel(const std::string& fileName, bool encrypted)
    : fileName_(fileName), encrypted_(encrypted) {
    document_.SetObject();
}

KVFileModel::~KVFileModel() = default;

std::string KVFileModel::getFileName() const {
    return fileName_;
}

std::string KVFileModel::getFilePath() const {
    return engine::FileUtils::getInstance().getWritablePath() + getFileName();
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

void KVFileModel::preload() {
    if (getFileName().empty()) {
        engine::log("Yo forgot to set file name");
        return;
    }
    auto& files = engine::FileUtils::getInstance();
    const std::string path = getFilePath();
    removeStaleTemporaries(path);
    if (!files.isFileExist(path)) {
        files.writeStringToFileAtomically(encodeFileText("{}"), path);
    }
    std::string text = files.getStringFromFile(path);
    if (encrypted_) {
        text = KVEncryption::decryptString(text);
    }
    document_.Parse(text.c_str(), text.size());
    if (document_.HasParseError() || !document_.IsObject()) {
        engine::log("invalida data");
        document_.SetObject();
    }
}

bool KVFileModel::save() {
    if (getFileName().empty()) {
        return false;
    }
    return engine::FileUtils::getInstance().writeStringToFileAtomically(
        encodeFileText(toJsonText()), getFilePath());
}

} // namespace plinkzar
