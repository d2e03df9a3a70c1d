// The property-list reader: any text gives a value tree or nothing, and
// every value of a tree can be read in every way without harm.
#include "FuzzCheck.h"

#include "engine/files/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

size_t walk(const engine::PlistValue& value, int depth) {
    fuzz::check(depth <= 1000, "the tree is not deeper than the reader allows");
    size_t count = 1;
    value.asString();
    value.asInt(7);
    value.asInt64();
    value.asFloat();
    value.asBool();
    if (value.isDictionary()) {
        fuzz::check(value.keys().size() == value.size(), "a key for every entry");
        for (size_t i = 0; i < value.size(); ++i) {
            fuzz::check(value.find(value.keyAt(i)) != nullptr, "every key is found");
        }
    }
    for (const engine::PlistValue& item : value.items()) {
        count += walk(item, depth + 1);
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    auto value = engine::parsePropertyList(xml, "fuzz.plist");
    if (value) {
        walk(*value, 0);
    }
    return 0;
}
