// The compact "skel" form of skeleton data, and its reader and writer.
//
// The file holds exactly what SkeletonJson reads (see SkeletonJson.h), so a
// JSON file and the skel made from it (by tools/skelpack) give the same
// SkeletonData. Little-endian throughout:
//
//   magic      4 bytes "PZSK"
//   version    u8 = 1
//   bounds     f32 x, y, width, height
//   strings    var n, then n × (var length, bytes): every name once
//   bones      var n, then n × { str name, var parent + 1 (0: root),
//              f32 length, x, y, rotation, scaleX, scaleY }
//   slots      var n, then n × { str name, var bone, u8 r, g, b, a,
//              str attachment (none: empty), u8 blend (0 normal, 1 additive) }
//   skin       var n, then n × { var slot, str name, str path,
//              f32 x, y, rotation, scaleX, scaleY, width, height,
//              u8 r, g, b, a }
//   animations var n, then n × {
//              str name, f32 duration,
//              var n, then n × curve timeline {
//                u8 kind (0 rotate, 1 translate, 2 scale, 3 colour),
//                var target, var keys,
//                keys × { f32 time, f32 × values (1, 2, 2, 4 by kind),
//                         u8 curve (0 linear, 1 stepped, 2 bezier),
//                         bezier only: f32 cx1, cy1, cx2, cy2 } },
//              var n, then n × attachment timeline {
//                var slot, var keys, keys × { f32 time, str name } } }
//
//   var: an unsigned integer in 7-bit groups, low first, the high bit set
//        on every byte but the last (at most 5 bytes)
//   str: var index into the string table
//   f32: IEEE 754 single precision
//
// The reader checks every length and index against what is left of the
// file, so truncated or damaged input fails cleanly: one log line naming the
// file, and null. Lengths are stored already scaled; `scale` at read time
// multiplies them again (1 leaves them as written).
#pragma once

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SkeletonBinary {
public:
    static std::shared_ptr<SkeletonData> readFile(const std::string& file,
                                                  std::shared_ptr<Atlas> atlas, float scale = 1);
    static std::shared_ptr<SkeletonData> readBytes(const std::vector<uint8_t>& bytes,
                                                   std::shared_ptr<Atlas> atlas, float scale,
                                                   const std::string& nameForLog);
    /// The skel form of data (which must pass validate()).
    static std::vector<uint8_t> write(const SkeletonData& data);
};

} // namespace engine
