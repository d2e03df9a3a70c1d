// The check both skeleton readers share: data that was read is valid, and
// its compact form reads back to data whose compact form is the same bytes
// (compared as bytes, so that NaN values in a file compare too).
#pragma once

#include "FuzzCheck.h"

#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonData.h"

namespace fuzz {

inline void checkSkeletonRoundTrip(const engine::SkeletonData& data) {
    check(data.validate().empty(), "read data is valid");
    const std::vector<uint8_t> bytes = engine::SkeletonBinary::write(data);
    auto again = engine::SkeletonBinary::readBytes(bytes, nullptr, 1, "written.skel");
    check(again != nullptr, "written data reads back");
    check(engine::SkeletonBinary::write(*again) == bytes, "and writes the same bytes");
}

} // namespace fuzz
