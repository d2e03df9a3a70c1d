/*
 * Holds the fixed table of stored keys and checks typed text against it. A caller looks a name up
 * with find, passes the input through normalise with the key it got, and stores the canonical text
 * that comes back. typeName and validValues turn the same table entry into words for the usage
 * text and for refusals. The table is built on the first call and stays constant, so the pointers
 * find returns remain valid afterwards.
 */
#include "SaveKeys.h"

#include "progress/Shop.h"
#include "progress/ShopManager.h"
#include "progress/SoundDirector.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace plinkzar {

const std::vector<SaveKey>& SaveKeys::all() {
    using T = SaveKey::Type;
    static const std::vector<SaveKey> keys = {
        {"coins", T::Integer, true, true, "coin balance"},
        {"score_0", T::Integer, true, true, "best score"},
        {"Ses", T::Integer, true, true, "launch counter"},
        {"gplayconnected", T::Bool, true, false, "sign in to the games service at launch"},
        {ShopManager::kSelectedKey, T::Skin, true, false, "selected ball skin"},
        {SoundDirector::kMusicKey, T::Bool, false, false, "music switch"},
        {SoundDirector::kEffectsKey, T::Bool, false, false, "sound effects switch"},
        {SoundDirector::kFirstLaunchKey, T::Bool, false, false,
         "first-launch sound defaults applied"},
    };
    return keys;
}

const SaveKey* SaveKeys::find(const std::string& name) {
    for (const SaveKey& key : all()) {
        if (name == key.name) {
            return &key;
        }
    }
    return nullptr;
}

// Writes value only on success; after a refusal it still holds what the caller passed in.
bool SaveKeys::normalise(const SaveKey& key, const std::string& input, std::string& value) {
    if (key.type == SaveKey::Type::Bool) {
        for (const char* spelling : kTrueSpellings) {
            if (input == spelling) {
                value = "true";
                return true;
            }
        }
        for (const char* spelling : kFalseSpellings) {
            if (input == spelling) {
                value = "false";
                return true;
            }
        }
        return false;
    }
    // strtoll skips leading white space by itself, and on empty input it leaves end at the
    // terminator, which would pass below as 0.
    if (input.empty() || std::isspace(static_cast<unsigned char>(input[0]))) {
        return false;
    }
    // strtoll sets errno on overflow but does not clear it on success, so a stale error would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long number = std::strtoll(input.c_str(), &end, 10);
    // A tail as in "12abc" leaves end at 'a' and fails. The int range is tested before the cast to
    // SHOP_ITEM, so isItem sees no narrowed number.
    if (errno != 0 || *end != '\0' || number < INT_MIN || number > INT_MAX ||
        (key.nonNegative && number < 0) ||
        (key.type == SaveKey::Type::Skin && !Shop::isItem(static_cast<SHOP_ITEM>(number)))) {
        return false;
    }
    // Printing the parsed number drops the typed form: "+007" becomes "7".
    value = std::to_string(number);
    return true;
}

const char* SaveKeys::typeName(const SaveKey& key) {
    switch (key.type) {
    case SaveKey::Type::Bool:
        return "bool";
    case SaveKey::Type::Skin:
        return "skin";
    case SaveKey::Type::Integer:
        break;
    }
    return "int";
}

std::string SaveKeys::validValues(const SaveKey& key) {
    std::string text;
    auto add = [&](const std::string& word) { text += (text.empty() ? "" : ", ") + word; };
    switch (key.type) {
    case SaveKey::Type::Bool:
        for (const char* spelling : kTrueSpellings) {
            add(spelling);
        }
        for (const char* spelling : kFalseSpellings) {
            add(spelling);
        }
        return "a bool: one of " + text;
    case SaveKey::Type::Skin:
        for (SHOP_ITEM item : Shop::getItems(SHOP_ITEMS_CATEGORY_BALLS)) {
            add(std::to_string(item) + (item == Shop::kDefaultItem ? " (the default)" : ""));
        }
        return "a ball skin of the catalogue: one of " + text;
    case SaveKey::Type::Integer:
        break;
    }
    return key.nonNegative ? "a whole number, 0 or more" : "a whole number";
}

} // namespace plinkzar
