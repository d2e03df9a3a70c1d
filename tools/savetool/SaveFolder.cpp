#include "SaveFolder.h"

#include "engine/storage/KeyValueStore.h"
#include "progress/KVEncryption.h"
#include "progress/ShopDataModel.h"
#include "progress/ShopManager.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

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

bool SaveFolder::readFile(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        return false;
    }
    content = out.str();
    return true;
}

SaveFolder::FileState SaveFolder::readStorage(std::map<std::string, std::string>& entries) const {
    std::error_code ec;
    if (!std::filesystem::exists(storagePath(), ec)) {
        return FileState::Missing;
    }
    std::string text;
    if (!readFile(storagePath(), text) || !engine::KeyValueStore::deserialize(text, entries)) {
        return FileState::Damaged;
    }
    return FileState::Readable;
}

SaveFolder::FileState SaveFolder::readShopData(std::string& json) const {
    std::error_code ec;
    if (!std::filesystem::exists(shopDataPath(), ec)) {
        return FileState::Missing;
    }
    std::string text;
    if (!readFile(shopDataPath(), text)) {
        return FileState::Damaged;
    }
    json = KVEncryption::decryptString(text);
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (json.empty() || document.HasParseError() || !ShopDataModel::hasValidShape(document)) {
        return FileState::Damaged;
    }
    return FileState::Readable;
}

} // namespace plinkzar
