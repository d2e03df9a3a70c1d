// savetool: reads and edits a data folder of the game for support and
// debugging, with this build's cipher key.
//
//   savetool show [DIR]          the stored values in plain words, the shop
//                                data as plain JSON, and the copies the game
//                                kept (the shop data's previous version and
//                                damaged files renamed aside) (also:
//                                savetool DIR)
//   savetool set [DIR] KEY VALUE stores a known key
//   savetool remove [DIR] KEY    deletes a known key
//   savetool reset [DIR] --yes   removes every file of the game's progress
//                                (without --yes: lists them, removes none)
//   savetool encrypt TEXT        the stored letter form of TEXT
//   savetool decrypt TEXT        the plain text of a letter form
//   (TEXT "-" reads standard input, without its final line break)
//
// DIR defaults to the game's own data folder ($XDG_DATA_HOME/plinkzar, else
// ~/.local/share/plinkzar). A value of the wrong type, or a skin the
// catalogue does not know, is refused with the values the key takes. A
// folder a running game holds is not changed: the game would write its own
// progress back over the change.
//
// Exit status: 0 done; 1 something in the folder or the text does not
// decode; 2 bad command line (missing folder, unknown key, bad value, a
// reset without --yes, a folder a game holds); 3 a file could not be
// written or removed. A file that cannot be read is never written.
#include "SaveFolder.h"
#include "SaveKeys.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/KVEncryption.h"
#include "progress/KVUserDefault.h"
#include "progress/ShopDataModel.h"
#include "progress/SoundDirector.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

enum class Exit { Ok = 0, Undecodable = 1, Usage = 2, WriteFailed = 3 };

Exit usage(FILE* out, Exit status) {
    std::fprintf(out,
                 "usage: savetool show [DIR] | savetool DIR\n"
                 "       savetool set [DIR] KEY VALUE\n"
                 "       savetool remove [DIR] KEY\n"
                 "       savetool reset [DIR] --yes\n"
                 "       savetool encrypt TEXT | savetool decrypt TEXT   (TEXT - reads stdin)\n"
                 "       savetool --help\n"
                 "\n"
                 "  DIR       the game's data folder [%s]\n"
                 "  show      the stored values, the shop data and the copies the game kept\n"
                 "  set       stores a known key (a running game's folder is refused)\n"
                 "  remove    deletes a known key\n"
                 "  reset     removes every file of the game's progress, back to a first start;\n"
                 "            without --yes it only lists them\n"
                 "  encrypt   the stored letter form of TEXT; decrypt: its plain text\n"
                 "\n"
                 "known keys:\n",
                 engine::FileUtils::getDefaultWritablePath().c_str());
    for (const SaveKey& key : SaveKeys::all()) {
        std::fprintf(out, "  %-19s %-4s %s%s\n", key.name, SaveKeys::typeName(key), key.meaning,
                     key.enciphered ? "" : " (plain)");
    }
    std::string truths, falsehoods;
    for (const char* spelling : SaveKeys::kTrueSpellings) {
        truths += std::string(truths.empty() ? "" : ", ") + spelling;
    }
    for (const char* spelling : SaveKeys::kFalseSpellings) {
        falsehoods += std::string(falsehoods.empty() ? "" : ", ") + spelling;
    }
    std::fprintf(out,
                 "values: a bool is one of %s (true) or %s (false);\n"
                 "  an int is a whole number (coins, score_0 and Ses: 0 or more);\n"
                 "  a skin is an id of the catalogue, 2000 (the default) to 2014\n"
                 "exit status: 0 done; 1 something does not decode; 2 a bad command line; 3 a\n"
                 "  file could not be written or removed\n",
                 truths.c_str(), falsehoods.c_str());
    return status;
}

Exit fail(Exit status, const std::string& message) {
    std::fprintf(stderr, "savetool: %s\n", message.c_str());
    return status;
}

std::string knownKeyNames() {
    std::string names;
    for (const SaveKey& key : SaveKeys::all()) {
        names += names.empty() ? "" : ", ";
        names += key.name;
    }
    return names;
}

/// The value text of a known key as the game reads it.
std::string describeValue(const SaveKey& key, const std::string& plain) {
    if (key.type == SaveKey::Type::Bool) {
        bool on =
            key.enciphered ? KVUserDefault::boolOfText(plain) : (plain == "true" || plain == "1");
        return on ? "true" : "false";
    }
    return std::to_string(KVUserDefault::integerOfText(plain));
}

std::string escaped(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

/// Prints the values of storage entries; returns false when any did not
/// decode.
bool showEntries(std::map<std::string, std::string> entries) {
    bool allDecoded = true;
    for (const SaveKey& key : SaveKeys::all()) {
        std::string name = key.enciphered ? KVEncryption::encryptString(key.name) : key.name;
        auto it = entries.find(name);
        std::string shown;
        if (it == entries.end()) {
            shown = "(not set)";
        } else {
            std::string plain =
                key.enciphered ? KVEncryption::decryptString(it->second) : it->second;
            if (key.enciphered && plain.empty()) {
                shown = "UNREADABLE (the game reads its default and rewrites it)";
                allDecoded = false;
            } else {
                shown = describeValue(key, plain);
            }
            entries.erase(it);
        }
        std::printf("  %-19s %-10s %s%s\n", key.name, shown.c_str(), key.meaning,
                    key.enciphered ? "" : " (plain)");
    }
    for (const auto& [name, value] : entries) {
        std::string plainName = KVEncryption::decryptString(name);
        if (plainName.empty()) {
            std::printf("  other entry %s = %s\n", escaped(name).c_str(), escaped(value).c_str());
            continue;
        }
        std::string plainValue = KVEncryption::decryptString(value);
        std::printf("  other enciphered entry %s = %s\n", escaped(plainName).c_str(),
                    plainValue.empty() ? "UNREADABLE" : escaped(plainValue).c_str());
    }
    return allDecoded;
}

/// Prints the storage file; returns false when it or a value did not decode.
bool showStorage(const SaveFolder& folder) {
    std::map<std::string, std::string> entries;
    switch (folder.readStorage(entries)) {
    case SaveFolder::FileState::Missing:
        std::printf("key-value storage (%s): not created yet\n", engine::KeyValueStore::kFileName);
        return true;
    case SaveFolder::FileState::Damaged:
        std::printf("key-value storage (%s): DAMAGED, not a readable store file (the game keeps "
                    "it aside and starts empty)\n",
                    engine::KeyValueStore::kFileName);
        return false;
    case SaveFolder::FileState::Readable:
        break;
    }
    std::printf("key-value storage (%s):\n", engine::KeyValueStore::kFileName);
    return showEntries(entries);
}

std::string idList(const rapidjson::Document& doc, const char* member) {
    auto it = doc.FindMember(member);
    if (it == doc.MemberEnd() || !it->value.IsArray()) {
        return "(none listed)";
    }
    std::string ids;
    for (const rapidjson::Value& v : it->value.GetArray()) {
        if (v.IsInt()) {
            ids += (ids.empty() ? "" : " ") + std::to_string(v.GetInt());
        }
    }
    return ids.empty() ? "(none)" : ids;
}

/// Prints a decoded shop data text: the JSON and the skins it lists.
void showShopJson(const std::string& json) {
    rapidjson::Document doc;
    engine::JsonText::parse(json, doc);
    std::printf("  %s\n", json.c_str());
    std::printf("  owned skins: %s\n", idList(doc, ShopDataModel::kPurchased).c_str());
    std::printf("  seen skins:  %s\n", idList(doc, ShopDataModel::kNotNew).c_str());
}

/// Prints the shop data file; returns false when it did not decode.
bool showShopData(const SaveFolder& folder) {
    std::string json;
    switch (folder.readShopData(json)) {
    case SaveFolder::FileState::Missing:
        std::printf("shop data (qorvex00): not created yet\n");
        return true;
    case SaveFolder::FileState::Damaged: {
        std::string previous;
        bool restorable = SaveFolder::readShopDataFile(folder.previousShopDataPath(), previous) ==
                          SaveFolder::FileState::Readable;
        std::printf("shop data (qorvex00): DAMAGED, does not decode to the shop's JSON object "
                    "(the game keeps it aside at the next start and %s)\n",
                    restorable ? "restores the previous version" : "starts from the defaults");
        return false;
    }
    case SaveFolder::FileState::Readable:
        break;
    }
    std::printf("shop data (qorvex00):\n");
    showShopJson(json);
    return true;
}

/// Prints every copy the game kept: the shop data's previous version and
/// the damaged files it renamed aside. Their state does not change the exit
/// status: a kept damaged copy is expected to be damaged.
void showKeptCopies(const SaveFolder& folder) {
    for (const SaveFolder::KeptCopy& copy : folder.keptCopies()) {
        const std::string path = folder.path() + copy.name;
        if (copy.kind == SaveFolder::CopyKind::Storage) {
            std::map<std::string, std::string> entries;
            if (SaveFolder::readStorageFile(path, entries) != SaveFolder::FileState::Readable) {
                std::printf("kept copy %s: DAMAGED, not a readable store file\n",
                            copy.name.c_str());
                continue;
            }
            std::printf("kept copy %s: a readable store file\n", copy.name.c_str());
            showEntries(entries);
            continue;
        }
        std::string json;
        if (SaveFolder::readShopDataFile(path, json) != SaveFolder::FileState::Readable) {
            std::printf("kept copy %s: DAMAGED, does not decode to the shop's JSON object\n",
                        copy.name.c_str());
            continue;
        }
        std::printf("kept copy %s: readable shop data\n", copy.name.c_str());
        showShopJson(json);
    }
}

Exit show(const std::string& dir) {
    SaveFolder folder(dir);
    if (!folder.isFolder()) {
        return fail(Exit::Usage, "no data folder at " + dir);
    }
    std::printf("data folder %s\n", folder.path().c_str());
    bool storageOk = showStorage(folder);
    bool shopOk = showShopData(folder);
    showKeptCopies(folder);
    return storageOk && shopOk ? Exit::Ok : Exit::Undecodable;
}

/// A folder that may be changed: it exists and no running game holds it.
/// Returns Exit::Ok or the exit status of the refusal.
Exit changeable(const SaveFolder& folder, const std::string& dir) {
    if (!folder.isFolder()) {
        return fail(Exit::Usage, "no data folder at " + dir);
    }
    if (std::string pid; folder.heldByGame(pid)) {
        return fail(Exit::Usage, "a running game holds " + dir + " (pid " +
                                     (pid.empty() ? std::string("unknown") : pid) +
                                     "); close it first, or it writes its progress back");
    }
    return Exit::Ok;
}

/// Checks the folder and its storage file before a change and points the
/// engine's store at it. Returns Exit::Ok or the exit status of the refusal.
Exit openForChange(const SaveFolder& folder, const std::string& dir) {
    if (Exit status = changeable(folder, dir); status != Exit::Ok) {
        return status;
    }
    std::map<std::string, std::string> entries;
    if (folder.readStorage(entries) == SaveFolder::FileState::Damaged) {
        return fail(Exit::Undecodable, folder.storagePath() + " is damaged; nothing changed");
    }
    engine::FileUtils::getInstance().setWritablePath(folder.path());
    engine::KeyValueStore::getInstance().setFilePath(folder.storagePath());
    return Exit::Ok;
}

const SaveKey* knownKey(const std::string& name) {
    const SaveKey* key = SaveKeys::find(name);
    if (!key) {
        fail(Exit::Usage, "unknown key '" + name + "'; known keys: " + knownKeyNames());
    }
    return key;
}

Exit set(const std::string& dir, const std::string& name, const std::string& input) {
    const SaveKey* key = knownKey(name);
    if (!key) {
        return Exit::Usage;
    }
    std::string value;
    if (!SaveKeys::normalise(*key, input, value)) {
        return fail(Exit::Usage, "'" + input + "' is not a valid " + SaveKeys::typeName(*key) +
                                     " for " + name + ": give " + SaveKeys::validValues(*key));
    }
    SaveFolder folder(dir);
    if (Exit status = openForChange(folder, dir); status != Exit::Ok) {
        return status;
    }
    bool on = value == "true";
    if (!key->enciphered) {
        SoundDirector::writeSwitch(key->name, on);
    } else if (key->type == SaveKey::Type::Bool) {
        KVUserDefault::getInstance()->setBoolForKey(key->name, on);
    } else {
        KVUserDefault::getInstance()->setIntegerForKey(key->name,
                                                       KVUserDefault::integerOfText(value));
    }
    if (!engine::KeyValueStore::getInstance().flush()) {
        return fail(Exit::WriteFailed, "could not write " + folder.storagePath());
    }
    std::printf("%s = %s\n", key->name, value.c_str());
    return Exit::Ok;
}

Exit remove(const std::string& dir, const std::string& name) {
    const SaveKey* key = knownKey(name);
    if (!key) {
        return Exit::Usage;
    }
    SaveFolder folder(dir);
    if (Exit status = openForChange(folder, dir); status != Exit::Ok) {
        return status;
    }
    auto& store = engine::KeyValueStore::getInstance();
    std::string entry = key->enciphered ? KVEncryption::encryptString(key->name) : key->name;
    if (!store.hasKey(entry)) {
        std::printf("%s was not set; nothing changed\n", key->name);
        return Exit::Ok;
    }
    if (key->enciphered) {
        KVUserDefault::getInstance()->removeValue(key->name);
    } else {
        store.deleteValueForKey(key->name);
    }
    if (!store.flush()) {
        return fail(Exit::WriteFailed, "could not write " + folder.storagePath());
    }
    std::printf("%s removed\n", key->name);
    return Exit::Ok;
}

std::string textArgument(const std::string& argument) {
    if (argument != "-") {
        return argument;
    }
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

Exit encrypt(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80) {
            return fail(Exit::Usage, "the text holds a byte of 0x80 or above, which the game reads "
                                     "back as no value");
        }
    }
    std::printf("%s\n", KVEncryption::encryptString(text).c_str());
    return Exit::Ok;
}

Exit decrypt(const std::string& text) {
    std::string plain = KVEncryption::decryptString(text);
    if (plain.empty() && !text.empty()) {
        return fail(Exit::Undecodable, "the text does not decode with this build's key");
    }
    std::printf("%s\n", plain.c_str());
    return Exit::Ok;
}

Exit reset(const std::string& dir, bool confirmed) {
    SaveFolder folder(dir);
    if (Exit status = changeable(folder, dir); status != Exit::Ok) {
        return status;
    }
    const std::vector<std::string> files = folder.gameFiles();
    if (files.empty()) {
        std::printf("%s holds no progress of the game; nothing to reset\n", folder.path().c_str());
        return Exit::Ok;
    }
    if (!confirmed) {
        std::fprintf(stderr, "savetool: reset would remove from %s:\n", folder.path().c_str());
        for (const std::string& name : files) {
            std::fprintf(stderr, "  %s\n", name.c_str());
        }
        return fail(Exit::Usage, "nothing removed; add --yes to remove them (the game then "
                                 "starts as on its first launch)");
    }
    Exit status = Exit::Ok;
    for (const std::string& name : files) {
        std::error_code ec;
        if (!std::filesystem::remove(folder.path() + name, ec) && ec) {
            fail(Exit::WriteFailed,
                 "could not remove " + folder.path() + name + ": " + ec.message());
            status = Exit::WriteFailed;
        }
    }
    if (status == Exit::Ok) {
        std::printf("removed %zu files of the game's progress from %s\n", files.size(),
                    folder.path().c_str());
    }
    return status;
}

bool isVerb(const std::string& word) {
    for (const char* verb : {"show", "set", "remove", "reset", "encrypt", "decrypt"}) {
        if (word == verb) {
            return true;
        }
    }
    return false;
}

Exit run(std::vector<std::string> args) {
    if (args.empty()) {
        return usage(stderr, Exit::Usage);
    }
    const std::string verb = args[0];
    if (verb == "-h" || verb == "--help" || verb == "help") {
        return usage(stdout, Exit::Ok);
    }
    const std::string home = engine::FileUtils::getDefaultWritablePath();
    // The folder may be left out: the word after the verb then is no folder
    // but what follows it (a known key for set and remove).
    auto known = [](const std::string& word) { return SaveKeys::find(word) != nullptr; };
    if (verb == "show" && args.size() <= 2) {
        return show(args.size() == 2 ? args[1] : home);
    }
    if (verb == "set" && args.size() == 3 && known(args[1])) {
        return set(home, args[1], args[2]);
    }
    if (verb == "set" && args.size() == 4) {
        return set(args[1], args[2], args[3]);
    }
    if (verb == "remove" && args.size() == 2 && known(args[1])) {
        return remove(home, args[1]);
    }
    if (verb == "remove" && args.size() == 3) {
        return remove(args[1], args[2]);
    }
    if (verb == "reset") {
        bool confirmed = false;
        std::vector<std::string> rest;
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--yes") {
                confirmed = true;
            } else {
                rest.push_back(args[i]);
            }
        }
        if (rest.size() <= 1) {
            return reset(rest.empty() ? home : rest[0], confirmed);
        }
    }
    if (verb == "encrypt" && args.size() == 2) {
        return encrypt(textArgument(args[1]));
    }
    if (verb == "decrypt" && args.size() == 2) {
        return decrypt(textArgument(args[1]));
    }
    if (!isVerb(verb) && args.size() == 1) {
        return show(verb);
    }
    return usage(stderr, Exit::Usage);
}

} // namespace

int main(int argc, char** argv) {
    // The game's library code may log; the tool's own messages say more.
    engine::setLogSink([](const std::string&) {});
    return static_cast<int>(run(std::vector<std::string>(argv + 1, argv + argc)));
}
