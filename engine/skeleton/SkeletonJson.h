// Reads skeleton data from the usual JSON export, in the subset below
// (names as in the export; anything else in the file is ignored):
//
//   "skeleton": { "x", "y", "width", "height" }   bounds of the setup pose;
//                 without all four they are computed from the attachments
//   "bones": [ { "name", "parent", "length", "x", "y", "rotation",
//                "scaleX", "scaleY" } ]            parents listed first
//   "slots": [ { "name", "bone", "color": "RRGGBBAA", "attachment",
//                "blend": "normal" | "additive" } ] in drawing order
//   "skins": { "default": { SLOT: { NAME: ATTACHMENT } } }
//        or  [ { "name": "default", "attachments": { SLOT: { NAME: ... } } } ]
//       ATTACHMENT: { "type": "region" (the default; other types are
//                     skipped), "path" (or "name") the atlas region, "x", "y",
//                     "rotation", "scaleX", "scaleY", "width", "height",
//                     "color" }
//       Only the skin "default" is read.
//   "animations": { NAME: {
//       "bones": { BONE: { "rotate": [ { "time", "angle" (or "value") } ],
//                          "translate": [ { "time", "x", "y" } ],
//                          "scale": [ { "time", "x", "y" } ] } },
//       "slots": { SLOT: { "color": [ { "time", "color" } ],
//                          "attachment": [ { "time", "name" (null: none) } ] } } } }
//
// Every key may carry "curve": "stepped", a bezier as an array
// [cx1, cy1, cx2, cy2], or as "curve": cx1 with "c2": cy1, "c3": cx2,
// "c4": cy2; no curve is linear. Missing times are 0, missing rotations and
// translations 0, missing scales 1, missing colours white.
//
// `scale` multiplies every length: positions, sizes, bone lengths and
// translations. A malformed file (bad JSON, a wrong type, a reference to an
// unknown bone, slot or attachment, keys out of order) gives one log line
// naming the file and the problem, and null.
#pragma once

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>

namespace engine {

class SkeletonJson {
public:
    /// `atlas` may be null: the attachments then bind no region (used by
    /// tools that only convert data).
    static std::shared_ptr<SkeletonData> readFile(const std::string& file,
                                                  std::shared_ptr<Atlas> atlas, float scale = 1);
    static std::shared_ptr<SkeletonData> readString(const std::string& json,
                                                    std::shared_ptr<Atlas> atlas, float scale,
                                                    const std::string& nameForLog);
};

} // namespace engine
