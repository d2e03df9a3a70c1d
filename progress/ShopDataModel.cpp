/*
 * Keeps id lists as JSON arrays of one file and answers a question about an id by scanning the
 * array from the front. The constructor loads the document and adds absent arrays, so later calls
 * find theirs in place. purchase() and set_as_not_new() both go through append(), whose result
 * decides whether the file is saved, so a repeated call writes nothing. The shape check is static
 * and looks only at the root it is given.
 */
#include "progress/ShopDataModel.h"

namespace plinkzar {

namespace {

// hasValidShape() and preload() both walk this table, so a name added here is checked and created
// alike.
const char* const kMembers[] = {ShopDataModel::kPurchased, ShopDataModel::kNotNew,
                                ShopDataModel::kSkills, ShopDataModel::kModes};

bool isModeEntry(const rapidjson::Value& entry) {
    if (!entry.IsObject()) {
        return false;
    }
    // All three must be there as 32-bit integers: an entry with "mode_id" 1 and "locks" 0 but no
    // "seenunlock" fails. Other members are ignored.
    for (const char* name : {"mode_id", "locks", "seenunlock"}) {
        auto it = entry.FindMember(name);
        if (it == entry.MemberEnd() || !it->value.IsInt()) {
            return false;
        }
    }
    return true;
}

} // namespace

ShopDataModel::ShopDataModel(const std::string& fileName) : KVFileModel(fileName, true) {
    // While the base constructor runs, a virtual call cannot reach this override, so the arrays
    // are added from here.
    ShopDataModel::preload();
}

bool ShopDataModel::hasValidShape(const rapidjson::Value& root) {
    if (!root.IsObject()) {
        return false;
    }
    for (const char* name : kMembers) {
        auto it = root.FindMember(name);
        if (it != root.MemberEnd() && !it->value.IsArray()) {
            return false;
        }
    }
    auto modes = root.FindMember(kModes);
    if (modes != root.MemberEnd()) {
        for (const rapidjson::Value& entry : modes->value.GetArray()) {
            if (!isModeEntry(entry)) {
                return false;
            }
        }
    }
    return true;
}

bool ShopDataModel::isUsableDocument(const rapidjson::Value& root) const {
    return hasValidShape(root);
}

void ShopDataModel::preload() {
    KVFileModel::preload();
    bool added = false;
    for (const char* name : kMembers) {
        if (!document().HasMember(name)) {
            // StringRef stores the pointer without copying, which suits names that live as long as
            // the program.
            document().AddMember(rapidjson::StringRef(name),
                                 rapidjson::Value(rapidjson::kArrayType), getAllocator());
            added = true;
        }
    }
    if (added) {
        save();
    }
}

bool ShopDataModel::contains(const char* member, int item) const {
    const rapidjson::Document& doc = getDocument();
    auto it = doc.FindMember(member);
    if (it == doc.MemberEnd() || !it->value.IsArray()) {
        return false;
    }
    for (const rapidjson::Value& v : it->value.GetArray()) {
        // IsInt() comes first because GetInt() may only be used on an int.
        if (v.IsInt() && v.GetInt() == item) {
            return true;
        }
    }
    return false;
}

bool ShopDataModel::append(const char* member, int item) {
    auto it = document().FindMember(member);
    if (it == document().MemberEnd() || !it->value.IsArray() || contains(member, item)) {
        return false;
    }
    it->value.PushBack(rapidjson::Value(item), getAllocator());
    return true;
}

bool ShopDataModel::isPurchased(int item) const {
    return contains(kPurchased, item);
}

void ShopDataModel::purchase(int item) {
    if (append(kPurchased, item)) {
        save();
    }
}

bool ShopDataModel::is_not_new(int item) const {
    return contains(kNotNew, item);
}

void ShopDataModel::set_as_not_new(int item) {
    if (append(kNotNew, item)) {
        save();
    }
}

std::vector<int> ShopDataModel::get_items() const {
    std::vector<int> items;
    const rapidjson::Document& doc = getDocument();
    auto it = doc.FindMember(kPurchased);
    if (it != doc.MemberEnd() && it->value.IsArray()) {
        for (const rapidjson::Value& v : it->value.GetArray()) {
            if (v.IsInt()) {
                items.push_back(v.GetInt());
            }
        }
    }
    return items;
}

} // namespace plinkzar
