/*
 * Turns property list XML into a tree of PlistValue nodes and gives typed, non-failing access to
 * it. parsePropertyList has tinyxml2 build its document, picks the element that holds the value
 * and hands it to a Reader, which recurses through arrays and dictionaries and builds the result
 * bottom up. The first failure ends the whole read: its message stays in the Reader, an empty
 * optional passes up through the callers, and parsePropertyList logs it. In the tree, arrays and
 * dictionaries share one vector of children; dictionaries add a parallel vector of keys and an
 * index from key to position.
 */
#include "engine/files/PropertyList.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <tinyxml2.h>

namespace engine {

namespace {

// One static object, so the references that at() and operator[] return for a miss never dangle. It
// has no children, so a further look-up on it misses too and lands here again.
const PlistValue& nullValue() {
    static const PlistValue value;
    return value;
}

const std::string& emptyString() {
    static const std::string value;
    return value;
}

// Casting a double outside the range of int64_t is undefined behaviour, so NaN and both ends are
// dealt with before the cast. 1e19 gives the largest int64_t, -2.7 gives -2.
int64_t clampToInt64(double d) {
    if (std::isnan(d)) {
        return 0;
    }
    if (d >= 9.2233720368547748e18) {
        return std::numeric_limits<int64_t>::max();
    }
    if (d <= -9.2233720368547758e18) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(d);
}

// Null text (an element without any) counts as empty. For " 42\n", b is 1 and e is 2, so two
// characters from position 1 remain: "42".
std::string trimmed(const char* text) {
    std::string s = text != nullptr ? text : "";
    const char* blanks = " \t\r\n";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos) {
        return {};
    }
    size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

// Deep enough for any real file, shallow enough that hostile input cannot
// exhaust the stack through our recursion.
constexpr int kMaxDepth = 200;

// Converts one XML element and what lies below it. Use a new Reader for each document, since error
// is never cleared.
class Reader {
public:
    std::string error;

    std::optional<PlistValue> read(const tinyxml2::XMLElement* e, int depth) {
        // The outermost value has depth 0, so 201 nested levels pass and the next one fails.
        if (depth > kMaxDepth) {
            return fail(e, "nesting too deep");
        }
        const char* name = e->Name();
        if (std::strcmp(name, "dict") == 0) {
            return readDict(e, depth);
        }
        if (std::strcmp(name, "array") == 0) {
            PlistValue array = PlistValue::makeArray();
            for (auto* c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) {
                auto v = read(c, depth + 1);
                // One bad element rejects the whole array; fail() has already stored the reason.
                if (!v) {
                    return std::nullopt;
                }
                array.append(std::move(*v));
            }
            return array;
        }
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
            return PlistValue::makeString(e->GetText() != nullptr ? e->GetText() : "");
        }
        if (std::strcmp(name, "data") == 0) {
            std::string text;
            for (const char* p = e->GetText(); p != nullptr && *p != '\0'; ++p) {
                if (std::strchr(" \t\r\n", *p) == nullptr) {
                    text.push_back(*p);
                }
            }
            return PlistValue::makeString(std::move(text));
        }
        if (std::strcmp(name, "integer") == 0) {
            std::string text = trimmed(e->GetText());
            // strtoll sets errno on overflow but does not reset it on success, so a leftover
            // ERANGE would reject a good number.
            errno = 0;
            char* end = nullptr;
            // Base 0 lets the prefix choose: "0x1F" reads as 31 and "010" as 8.
            long long v = std::strtoll(text.c_str(), &end, 0);
            // The empty check is needed because strtoll on "" leaves end at the terminator, just
            // as a full match does. Text left over, as in "12a", fails through *end.
            if (text.empty() || *end != '\0' || errno == ERANGE) {
                return fail(e, "bad integer '" + text + "'");
            }
            return PlistValue::makeInteger(v);
        }
        if (std::strcmp(name, "real") == 0) {
            std::string text = trimmed(e->GetText());
            char* end = nullptr;
            // strtod also accepts "nan" and "inf", so a Real may hold them; the integer reads rely
            // on clampToInt64 for those.
            double v = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0') {
                return fail(e, "bad real '" + text + "'");
            }
            return PlistValue::makeReal(v);
        }
        if (std::strcmp(name, "true") == 0) {
            return PlistValue::makeBoolean(true);
        }
        if (std::strcmp(name, "false") == 0) {
            return PlistValue::makeBoolean(false);
        }
        return fail(e, std::string("unknown element <") + name + ">");
    }

private:
    // Children must alternate between <key> and value. Each round takes a pair: k is the key, v
    // the sibling after it.
    std::optional<PlistValue> readDict(const tinyxml2::XMLElement* e, int depth) {
        PlistValue dict = PlistValue::makeDictionary();
        for (auto* k = e->FirstChildElement(); k != nullptr; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0) {
                return fail(k, std::string("<") + k->Name() + "> where a <key> belongs");
            }
            const auto* v = k->NextSiblingElement();
            std::string key = k->GetText() != nullptr ? k->GetText() : "";
            if (v == nullptr) {
                return fail(k, "key '" + key + "' has no value");
            }
            auto value = read(v, depth + 1);
            if (!value) {
                return std::nullopt;
            }
            // A key that occurs twice keeps its first position and its last value.
            dict.set(key, std::move(*value));
            // Steps onto the value, so that the loop's own advance reaches the next key.
            k = v;
        }
        return dict;
    }

    // Keeps the first message only and returns the empty optional, so callers can write "return
    // fail(...)".
    std::optional<PlistValue> fail(const tinyxml2::XMLElement* e, const std::string& what) {
        if (error.empty()) {
            error = what + " at line " + std::to_string(e->GetLineNum());
        }
        return std::nullopt;
    }
};

} // namespace

// append() and set() check the type tag, so a container has to start from makeArray() or this; a
// default-constructed value refuses both.
PlistValue PlistValue::makeDictionary() {
    PlistValue v;
    v.type_ = Type::Dictionary;
    return v;
}

PlistValue PlistValue::makeArray() {
    PlistValue v;
    v.type_ = Type::Array;
    return v;
}

PlistValue PlistValue::makeString(std::string value) {
    PlistValue v;
    v.type_ = Type::String;
    v.string_ = std::move(value);
    return v;
}

PlistValue PlistValue::makeInteger(int64_t value) {
    PlistValue v;
    v.type_ = Type::Integer;
    v.integer_ = value;
    return v;
}

PlistValue PlistValue::makeReal(double value) {
    PlistValue v;
    v.type_ = Type::Real;
    v.real_ = value;
    return v;
}

PlistValue PlistValue::makeBoolean(bool value) {
    PlistValue v;
    v.type_ = Type::Boolean;
    v.boolean_ = value;
    return v;
}

std::string PlistValue::asString(const std::string& fallback) const {
    return isString() ? string_ : fallback;
}

int64_t PlistValue::asInt64(int64_t fallback) const {
    if (isInteger()) {
        return integer_;
    }
    return isReal() ? clampToInt64(real_) : fallback;
}

int PlistValue::asInt(int fallback) const {
    if (!isNumber()) {
        return fallback;
    }
    // Going through asInt64 truncates and clamps a real first, then the checks below narrow it:
    // with a 32-bit int, 3e9 becomes 3000000000 and then 2147483647.
    int64_t v = asInt64();
    if (v > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (v < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

double PlistValue::asDouble(double fallback) const {
    if (isReal()) {
        return real_;
    }
    // Integers beyond 2^53 in magnitude may be rounded here.
    return isInteger() ? static_cast<double>(integer_) : fallback;
}

float PlistValue::asFloat(float fallback) const {
    return isNumber() ? static_cast<float>(asDouble()) : fallback;
}

bool PlistValue::asBool(bool fallback) const {
    if (isBoolean()) {
        return boolean_;
    }
    // Compared as a double, not truncated: 0.5 is true although asInt() gives 0 for it.
    return isNumber() ? asDouble() != 0.0 : fallback;
}

const PlistValue& PlistValue::at(size_t index) const {
    return index < items_.size() ? items_[index] : nullValue();
}

const std::string& PlistValue::keyAt(size_t index) const {
    return index < keys_.size() ? keys_[index] : emptyString();
}

// Only set() fills index_, and it refuses other types, so they always miss. The pointer leads into
// items_, which a later set() may reallocate.
const PlistValue* PlistValue::find(const std::string& key) const {
    auto it = index_.find(key);
    return it != index_.end() ? &items_[it->second] : nullptr;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    const PlistValue* v = find(key);
    return v != nullptr ? *v : nullValue();
}

bool PlistValue::append(PlistValue value) {
    if (!isArray()) {
        return false;
    }
    items_.push_back(std::move(value));
    return true;
}

// Keeps keys_[i], items_[i] and index_[keys_[i]] == i in step; keyAt(), at() and find() depend on
// that.
bool PlistValue::set(const std::string& key, PlistValue value) {
    if (!isDictionary()) {
        return false;
    }
    if (auto it = index_.find(key); it != index_.end()) {
        items_[it->second] = std::move(value);
        return true;
    }
    // The size before the push is the new entry's position, so this must come before items_ grows.
    index_.emplace(key, items_.size());
    keys_.push_back(key);
    items_.push_back(std::move(value));
    return true;
}

// Types must match exactly: integer 1 and real 1.0 differ.
bool PlistValue::operator==(const PlistValue& other) const {
    if (type_ != other.type_) {
        return false;
    }
    switch (type_) {
    case Type::Null:
        return true;
    case Type::String:
        return string_ == other.string_;
    case Type::Integer:
        return integer_ == other.integer_;
    case Type::Real:
        return real_ == other.real_;
    case Type::Boolean:
        return boolean_ == other.boolean_;
    case Type::Array:
        return items_ == other.items_;
    case Type::Dictionary:
        // Order counts: the same entries in another order compare unequal. index_ follows from
        // keys_, so it needs no comparison.
        return keys_ == other.keys_ && items_ == other.items_;
    }
    return false;
}

std::optional<PlistValue> parsePropertyList(const std::string& xml, const std::string& origin) {
    const std::string where =
        origin.empty() ? std::string("property list") : "property list '" + origin + "'";
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        const char* detail = doc.ErrorStr();
        log("%s: malformed XML (%s)", where.c_str(), detail != nullptr ? detail : "unknown error");
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // Without a <plist> wrapper the root itself is the value; with one, its first child element
    // is.
    const tinyxml2::XMLElement* value = root;
    if (root != nullptr && std::strcmp(root->Name(), "plist") == 0) {
        value = root->FirstChildElement();
    }
    // Covers both a document without a root and an empty <plist>.
    if (value == nullptr) {
        log("%s: holds no value", where.c_str());
        return std::nullopt;
    }
    Reader reader;
    auto result = reader.read(value, 0);
    // An empty result always began in fail(), so error holds a message here.
    if (!result) {
        log("%s: %s", where.c_str(), reader.error.c_str());
    }
    return result;
}

} // namespace engine
