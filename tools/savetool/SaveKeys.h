// The stored keys of the game that savetool knows by name: the enciphered
// progress values and the plain sound switches, with the type each holds.
#pragma once

#include <string>
#include <vector>

namespace plinkzar {

struct SaveKey {
    enum class Type { Integer, Bool };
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
    static const std::vector<SaveKey>& all();
    /// The key of that plain name, or null.
    static const SaveKey* find(const std::string& name);
    /// A value as the user typed it ("true"/"false"/"on"/"off"/"1"/"0" for
    /// bools, a decimal int), checked against the key's type and range and
    /// brought to its canonical text ("true"/"false", a decimal int). False
    /// when it does not fit.
    static bool normalise(const SaveKey& key, const std::string& input, std::string& value);
};

} // namespace plinkzar
