#include "SaveKeys.h"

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
        {ShopManager::kSelectedKey, T::Integer, true, false, "selected ball skin"},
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

bool SaveKeys::normalise(const SaveKey& key, const std::string& input, std::string& value) {
    if (key.type == SaveKey::Type::Bool) {
        bool on;
        if (input == "true" || input == "1" || input == "on") {
            on = true;
        } else if (input == "false" || input == "0" || input == "off") {
            on = false;
        } else {
            return false;
        }
        value = on ? "true" : "false";
        return true;
    }
    if (input.empty() || std::isspace(static_cast<unsigned char>(input[0]))) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    long long number = std::strtoll(input.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || number < INT_MIN || number > INT_MAX ||
        (key.nonNegative && number < 0)) {
        return false;
    }
    value = std::to_string(number);
    return true;
}

} // namespace plinkzar
