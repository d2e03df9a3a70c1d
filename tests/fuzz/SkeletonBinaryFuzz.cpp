// The compact skeleton reader: any bytes give valid skeleton data that
// writes and reads back the same, or nothing.
#include "SkeletonRoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    if (auto skeleton = engine::SkeletonBinary::readBytes(bytes, nullptr, 1, "fuzz.skel")) {
        fuzz::checkSkeletonRoundTrip(*skeleton);
    }
    return 0;
}
