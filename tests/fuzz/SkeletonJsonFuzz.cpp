// The JSON skeleton reader: any text gives valid skeleton data, which the
// compact form carries unchanged, or nothing.
#include "SkeletonRoundTrip.h"

#include "engine/skeleton/SkeletonJson.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    if (auto skeleton = engine::SkeletonJson::readString(json, nullptr, 1, "fuzz.json")) {
        fuzz::checkSkeletonRoundTrip(*skeleton);
    }
    return 0;
}
