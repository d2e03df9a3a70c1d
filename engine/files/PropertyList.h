// Property lists: the Apple XML format (<plist><dict><key>..</key>..</dict></plist>)
// read into a PlistValue tree.
//
// PlistValue is a plain value type (copyable, no sharing). A dictionary keeps
// its keys in file order, because some readers care about the order of
// entries, and also has a by-key index. Accessors never fail: a lookup that
// misses, or a scalar read of the wrong type, gives a null value or the
// caller's default, so code reading a file of a known shape can chain
// lookups without checking every step. <date> and <data> are read as strings
// (their text as written; for <data> with the white space removed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { Null, Dictionary, Array, String, Integer, Real, Boolean };

    /// A null value (what missing lookups return).
    PlistValue() = default;

    static PlistValue makeDictionary();
    static PlistValue makeArray();
    static PlistValue makeString(std::string value);
    static PlistValue makeInteger(int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBoolean(bool value);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isDictionary() const { return type_ == Type::Dictionary; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isInteger() const { return type_ == Type::Integer; }
    bool isReal() const { return type_ == Type::Real; }
    bool isBoolean() const { return type_ == Type::Boolean; }
    /// Integer or real.
    bool isNumber() const { return isInteger() || isReal(); }

    /// Scalar reads. Numbers read from integer or real (a real is truncated
    /// towards zero for the integer reads and clamped to the target range);
    /// asBool also reads a number as "not zero"; asString reads strings only.
    /// Any other type gives the fallback.
    std::string asString(const std::string& fallback = "") const;
    int asInt(int fallback = 0) const;
    int64_t asInt64(int64_t fallback = 0) const;
    float asFloat(float fallback = 0.0f) const;
    double asDouble(double fallback = 0.0) const;
    bool asBool(bool fallback = false) const;

    /// Number of array elements or dictionary entries; 0 for scalars.
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    /// Array element, or the value of the i-th dictionary entry in file
    /// order; a null value when out of range.
    const PlistValue& at(size_t index) const;
    const PlistValue& operator[](size_t index) const { return at(index); }
    /// Elements of an array or values of a dictionary, in order.
    const std::vector<PlistValue>& items() const { return items_; }

    /// Dictionary keys in file order (empty for other types).
    const std::vector<std::string>& keys() const { return keys_; }
    /// Key of the i-th dictionary entry; "" when out of range.
    const std::string& keyAt(size_t index) const;
    /// The value under key, or nullptr (also for non-dictionaries). The
    /// pointer is valid until this value is changed or destroyed.
    const PlistValue* find(const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    /// The value under key, or a null value.
    const PlistValue& operator[](const std::string& key) const;

    /// Building. append() works on arrays, set() on dictionaries (a key that
    /// is already present keeps its place and takes the new value); on other
    /// types they do nothing and return false.
    bool append(PlistValue value);
    bool set(const std::string& key, PlistValue value);

    bool operator==(const PlistValue& other) const;

private:
    Type type_ = Type::Null;
    std::string string_;
    int64_t integer_ = 0;
    double real_ = 0.0;
    bool boolean_ = false;
    std::vector<PlistValue> items_;
    std::vector<std::string> keys_;
    std::unordered_map<std::string, size_t> index_;
};

/// Parses the XML text of a property list: a <plist> element holding one
/// value (a bare value element as the root is accepted too). Malformed XML,
/// an unknown element or a number that does not parse gives nullopt and one
/// log line; `origin` (a file name, may be empty) is named in that line.
std::optional<PlistValue> parsePropertyList(const std::string& xml, const std::string& origin = "");

} // namespace engine
