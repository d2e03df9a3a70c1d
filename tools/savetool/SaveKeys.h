// The stored keys of the game that savetool knows by name: the enciphered
// progress values and the plain sound switches, with the type each holds.
#pragma once

#include <string>
#include <vector>

namespace plinkzar {

struct SaveKey {
    enum class Type { Integer, Bool, Skin };
    const char* name;
    Type type;
    /// True for values kept enciphered; false for the plain sound switches.
    bool enciphered;
    /// Counts that the game never lets go below 0.
    bool nonNegative;
    const char* meaning;
};

class SaveKeys {
public:
    /// The spellings normalise takes for a bool, true ones first.
    static constexpr const char* kTrueSpellings[] = {"true", "on", "1"};
    static constexpr const char* kFalseSpellings[] = {"false", "off", "0"};

    static const std::vector<SaveKey>& all();
    /// The key of that plain name, or null.
    static const SaveKey* find(const std::string& name);
    /// A value as the user typed it (a bool spelling, a decimal int, a skin
    /// id of the catalogue), checked against the key's type and range and
    /// brought to its canonical text ("true"/"false", a decimal int). False
    /// when it does not fit.
    static bool normalise(const SaveKey& key, const std::string& input, std::string& value);
    /// What the key takes, for a refusal: "a bool: true, on, 1, false, off
    /// or 0", "a whole number, 0 or more", "a ball skin: 2000 (the default)
    /// ... 2014".
    static std::string validValues(const SaveKey& key);
    /// The name of the key's type as usage lists it.
    static const char* typeName(const SaveKey& key);
};

} // namespace plinkzar
