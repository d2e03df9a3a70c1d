#include "engine/skeleton/Animation.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bezier coordinate at parameter s for control values a, b (ends 0 and 1).
float bezier(float s, float a, float b) {
    float r = 1 - s;
    return 3 * r * r * s * a + 3 * r * s * s * b + s * s * s;
}

// The index of the last key at or before time (keys sorted), or -1.
template <class Key> int keyBefore(const std::vector<Key>& keys, float time) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) {
        d -= 360;
    } else if (d < -180) {
        d += 360;
    }
    return d;
}

} // namespace

float Curve::apply(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (kind) {
    case Kind::Stepped:
        return t >= 1 ? 1 : 0;
    case Kind::Bezier: {
        // x(s) rises from 0 to 1 for control x in 0..1: find s by bisection.
        float lo = 0, hi = 1;
        for (int i = 0; i < 24; ++i) {
            float mid = (lo + hi) * 0.5f;
            if (bezier(mid, cx1, cx2) < t) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        return bezier((lo + hi) * 0.5f, cy1, cy2);
    }
    case Kind::Linear:
        break;
    }
    return t;
}

void Animation::apply(Skeleton& skeleton, float time, bool loop) const {
    if (loop && duration > 0) {
        time = std::fmod(time, duration);
        if (time < 0) {
            time += duration;
        }
    } else if (time > duration) {
        time = duration;
    }
    if (time < 0) {
        time = 0;
    }

    for (const CurveTimeline& line : curves) {
        int i = keyBefore(line.keys, time);
        if (i < 0) {
            continue;
        }
        const Keyframe& a = line.keys[i];
        float value[4] = {a.v[0], a.v[1], a.v[2], a.v[3]};
        if (i + 1 < static_cast<int>(line.keys.size())) {
            const Keyframe& b = line.keys[i + 1];
            float span = b.time - a.time;
            float f = span > 0 ? a.curve.apply((time - a.time) / span) : 1.0f;
            if (line.kind == CurveTimeline::Kind::Rotate) {
                value[0] = a.v[0] + wrapDegrees(b.v[0] - a.v[0]) * f;
            } else {
                for (int k = 0; k < 4; ++k) {
                    value[k] = a.v[k] + (b.v[k] - a.v[k]) * f;
                }
            }
        }
        switch (line.kind) {
        case CurveTimeline::Kind::Rotate:
            skeleton.applyBoneRotate(line.target, value[0]);
            break;
        case CurveTimeline::Kind::Translate:
            skeleton.applyBoneTranslate(line.target, value[0], value[1]);
            break;
        case CurveTimeline::Kind::Scale:
            skeleton.applyBoneScale(line.target, value[0], value[1]);
            break;
        case CurveTimeline::Kind::Color:
            skeleton.applySlotColor(line.target, value);
            break;
        }
    }
    for (const AttachmentTimeline& line : attachments) {
        int i = keyBefore(line.keys, time);
        if (i >= 0) {
            skeleton.applySlotAttachment(line.slot, line.keys[i].name);
        }
    }
}

} // namespace engine
