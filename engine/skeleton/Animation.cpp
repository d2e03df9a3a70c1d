#include "engine/skeleton/Animation.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Bezier coordinate at parameter s for control values a, b (ends 0 and 1).
float bezier(float s, float a, float b) {
    float r = 1 - s;
    return 3 * r * r * s * a + 3 * r * s * s * b + s * s * s;
}

// The first levels of a bezier's bisection look x up at the points they
// visit, all multiples of 1 / kTableSize, from a table made once per
// control x pair (the game's skeletons share a couple of curve shapes):
// the same function at the same points, so the same halvings as
// evaluating it there, for a fraction of the time. The tables live as long
// as the process; there are at most kMaxTables of them, curves of further
// shapes (or of controls that are not finite) evaluate every level. The
// game poses its skeletons on one thread, which the table list relies on.
constexpr int kTableLevels = 12;
constexpr int kTableSize = 1 << kTableLevels;
constexpr size_t kMaxTables = 16;

struct XTable {
    float cx1;
    float cx2;
    std::vector<float> x; // x[j] = bezier(j / kTableSize, cx1, cx2)
    // For a table that never falls (controls in 0..1 give such a table, but
    // float roundings could make one dip): below[b] counts the visited
    // points j in 1..kTableSize-1 with x[j] < b / kTableSize, b in
    // 0..kTableSize, and below[kTableSize + 1] is their number. Empty for a
    // table that dips somewhere.
    std::vector<uint16_t> below;
};

// Sets below where x never falls over the points the bisection visits.
void indexRising(XTable& table) {
    for (int j = 1; j + 1 < kTableSize; ++j) {
        if (!(table.x[static_cast<size_t>(j)] <= table.x[static_cast<size_t>(j) + 1])) {
            return;
        }
    }
    table.below.resize(kTableSize + 2);
    size_t count = 0;
    for (int b = 0; b <= kTableSize; ++b) {
        const float edge = static_cast<float>(b) / static_cast<float>(kTableSize);
        while (count + 1 < static_cast<size_t>(kTableSize) && table.x[count + 1] < edge) {
            ++count;
        }
        table.below[static_cast<size_t>(b)] = static_cast<uint16_t>(count);
    }
    table.below[kTableSize + 1] = kTableSize - 1;
}

// Where the first kTableLevels halvings of the bisection for fraction t
// (clamped to 0..1, or not a number) leave lo, in units of 1 / kTableSize.
// Over a table that never falls the halvings end at the number of visited
// points with x below t: the points below t come first, and each halving
// keeps the boundary between them and the rest inside. That number lies
// between the counts at the table steps either side of t, found there with
// a short search instead of twelve dependent look-ups. A table that dips
// is bisected as it stands.
size_t settledLow(const XTable& table, float t) {
    if (!table.below.empty()) {
        if (!(t > 0)) {
            // 0 (of either sign) as the table says; not a number is never
            // above a point, so the halvings stay at 0.
            return t == 0 ? table.below[0] : 0;
        }
        const auto b = static_cast<size_t>(t * static_cast<float>(kTableSize));
        const float* x = table.x.data();
        const float* first = x + table.below[b] + 1;
        const float* last = x + table.below[b + 1] + 1;
        const float* p = std::partition_point(first, last, [t](float v) { return v < t; });
        return static_cast<size_t>(p - x) - 1;
    }
    float lo = 0, hi = 1;
    for (int i = 0; i < kTableLevels; ++i) {
        float mid = (lo + hi) * 0.5f;
        const auto j = static_cast<size_t>(mid * static_cast<float>(kTableSize));
        if (table.x[j] < t) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return static_cast<size_t>(lo * static_cast<float>(kTableSize));
}

const XTable* tableFor(float cx1, float cx2) {
    static std::vector<std::unique_ptr<XTable>> tables;
    if (!std::isfinite(cx1) || !std::isfinite(cx2)) {
        return nullptr;
    }
    for (const auto& table : tables) {
        if (table->cx1 == cx1 && table->cx2 == cx2) {
            return table.get();
        }
    }
    if (tables.size() >= kMaxTables) {
        return nullptr;
    }
    auto table = std::make_unique<XTable>(XTable{cx1, cx2, std::vector<float>(kTableSize), {}});
    for (int j = 0; j < kTableSize; ++j) {
        table->x[static_cast<size_t>(j)] =
            bezier(static_cast<float>(j) / static_cast<float>(kTableSize), cx1, cx2);
    }
    indexRising(*table);
    tables.push_back(std::move(table));
    return tables.back().get();
}

// Four fractions' bisections in lockstep, lane k exactly as the scalar
// bisection of curve k: the halvings, the bezier's products and sums in the
// same order, the same comparisons, so the same bits. Vector types of the
// compiler (no intrinsics): plain SSE2 on the desktop, NEON on phones,
// scalar code where there is no vector unit.
typedef float Lanes __attribute__((vector_size(16)));
typedef int LaneMask __attribute__((vector_size(16)));
constexpr int kLanes = 4;

Lanes bezierLanes(Lanes s, Lanes a, Lanes b) {
    const Lanes r = 1 - s;
    return 3 * r * r * s * a + 3 * r * s * s * b + s * s * s;
}

Lanes pick(LaneMask take, Lanes yes, Lanes no) {
    return reinterpret_cast<Lanes>((reinterpret_cast<LaneMask>(yes) & take) |
                                   (reinterpret_cast<LaneMask>(no) & ~take));
}

// The beziers of four curves with tables of their own at clamped fractions t.
void bisectLanes(const Curve* const* curves, const XTable* const* tables, const float* t,
                 float* out) {
    Lanes tv, cx1, cy1, cx2, cy2;
    for (int k = 0; k < kLanes; ++k) {
        tv[k] = t[k];
        cx1[k] = curves[k]->cx1;
        cy1[k] = curves[k]->cy1;
        cx2[k] = curves[k]->cx2;
        cy2[k] = curves[k]->cy2;
    }
    // The table's halvings end one table step apart, at multiples of
    // 1 / kTableSize, exactly as the halved sums were.
    Lanes lo, hi;
    constexpr float kStep = 1.0f / static_cast<float>(kTableSize);
    for (int k = 0; k < kLanes; ++k) {
        const auto low = static_cast<float>(settledLow(*tables[k], t[k]));
        lo[k] = low * kStep;
        hi[k] = (low + 1) * kStep;
    }
    for (int i = kTableLevels; i < 24; ++i) {
        const Lanes mid = (lo + hi) * 0.5f;
        const LaneMask below = bezierLanes(mid, cx1, cx2) < tv;
        lo = pick(below, mid, lo);
        hi = pick(below, hi, mid);
    }
    const Lanes value = bezierLanes((lo + hi) * 0.5f, cy1, cy2);
    for (int k = 0; k < kLanes; ++k) {
        out[k] = value[k];
    }
}

// The last beziers worked out, one slot per curve (by its address, slots
// shared when curves collide): skeletons that play the same animation in
// step (a volley's fireballs) ask the same curves for the same fractions
// one after another. A bezier's value is a function of its fraction and
// its four controls alone, and a slot holds all five, so a hit gives the
// bits the bisection would (whichever curve filled it). The bisection
// compares the fraction only with <, which takes both zeros alike, so
// fractions equal by == are the same to it. One thread, as the tables.
struct LastBezier {
    float t = -1;
    float cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
    float value = 0;

    /// Whether this slot holds curve's answer at fraction t.
    bool holds(const Curve& curve, float fraction) const {
        return fraction == t && curve.cx1 == cx1 && curve.cy1 == cy1 && curve.cx2 == cx2 &&
               curve.cy2 == cy2;
    }
};
constexpr size_t kLastBeziers = 64;

LastBezier& lastBezierSlot(const Curve* curve) {
    static LastBezier slots[kLastBeziers];
    const auto address = reinterpret_cast<uintptr_t>(curve);
    return slots[(address / sizeof(Curve)) % kLastBeziers];
}

void rememberBezier(const Curve& curve, float t, float value) {
    lastBezierSlot(&curve) = LastBezier{t, curve.cx1, curve.cy1, curve.cx2, curve.cy2, value};
}

// The index of the last key at or before time (keys sorted), or -1.
template <class Key> int searchKeyBefore(const std::vector<Key>& keys, float time) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// The same answer, from a hint: animations move forward a little each frame, so the key found last
// time, or the one after it, is mostly the answer: each is taken only when its own time and the
// next key's show it is the last at or before time.
template <class Key> int keyBefore(const std::vector<Key>& keys, const KeyHint& hint, float time) {
    const int size = static_cast<int>(keys.size());
    for (int i = hint.index; i < size && i <= hint.index + 1; ++i) {
        if (keys[static_cast<size_t>(i)].time <= time &&
            (i + 1 == size || time < keys[static_cast<size_t>(i) + 1].time)) {
            hint.index = i;
            return i;
        }
    }
    const int found = searchKeyBefore(keys, time);
    hint.index = found < 0 ? 0 : found;
    return found;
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
        const LastBezier& last = lastBezierSlot(this);
        if (last.holds(*this, t)) {
            return last.value;
        }
        // x(s) rises from 0 to 1 for control x in 0..1: find s by bisection.
        float lo = 0, hi = 1;
        int i = 0;
        if (const XTable* table = tableFor(cx1, cx2)) {
            const auto low = static_cast<float>(settledLow(*table, t));
            lo = low / static_cast<float>(kTableSize);
            hi = (low + 1) / static_cast<float>(kTableSize);
            i = kTableLevels;
        }
        for (; i < 24; ++i) {
            float mid = (lo + hi) * 0.5f;
            if (bezier(mid, cx1, cx2) < t) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        const float value = bezier((lo + hi) * 0.5f, cy1, cy2);
        rememberBezier(*this, t, value);
        return value;
    }
    case Kind::Linear:
        break;
    }
    return t;
}

void Curve::applyAll(const Curve* const* curves, const float* t, float* out, size_t n) {
    // Beziers wait in groups of four; the others (and beziers of a shape
    // with no table, or already answered) go one by one.
    const Curve* group[kLanes];
    const XTable* tables[kLanes];
    float fractions[kLanes];
    float* targets[kLanes];
    int waiting = 0;
    // Curves in a row mostly share their shape: the last table found is
    // looked at before the list.
    const XTable* lastTable = nullptr;
    for (size_t k = 0; k < n; ++k) {
        const Curve& c = *curves[k];
        const float tk = std::clamp(t[k], 0.0f, 1.0f);
        const XTable* table = nullptr;
        if (c.kind == Kind::Bezier) {
            table = lastTable && lastTable->cx1 == c.cx1 && lastTable->cx2 == c.cx2
                        ? lastTable
                        : tableFor(c.cx1, c.cx2);
            lastTable = table ? table : lastTable;
        }
        if (!table || lastBezierSlot(&c).holds(c, tk)) {
            out[k] = c.apply(t[k]);
            continue;
        }
        group[waiting] = &c;
        tables[waiting] = table;
        fractions[waiting] = tk;
        targets[waiting] = &out[k];
        if (++waiting < kLanes) {
            continue;
        }
        float values[kLanes];
        bisectLanes(group, tables, fractions, values);
        for (int j = 0; j < kLanes; ++j) {
            *targets[j] = values[j];
            rememberBezier(*group[j], fractions[j], values[j]);
        }
        waiting = 0;
    }
    for (int j = 0; j < waiting; ++j) {
        *targets[j] = group[j]->apply(fractions[j]);
    }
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

    // The timelines go in runs of up to kRun: first each one's key and
    // fraction, then the curves' answers all together (the beziers in
    // lockstep groups), then the pose in timeline order. The runs' arrays
    // live on the stack, so posing allocates nothing.
    constexpr size_t kRun = 64;
    int keys[kRun];
    int answerOf[kRun]; // the timeline's index in answers, -1: fraction 1
    const Curve* asked[kRun];
    float fractions[kRun];
    float answers[kRun];
    for (size_t first = 0; first < curves.size(); first += kRun) {
        const size_t count = std::min(kRun, curves.size() - first);
        size_t questions = 0;
        for (size_t n = 0; n < count; ++n) {
            const CurveTimeline& line = curves[first + n];
            const int i = keyBefore(line.keys, line.hint, time);
            keys[n] = i;
            answerOf[n] = -1;
            if (i < 0 || i + 1 >= static_cast<int>(line.keys.size())) {
                continue;
            }
            const Keyframe& a = line.keys[i];
            const float span = line.keys[i + 1].time - a.time;
            if (span > 0) {
                answerOf[n] = static_cast<int>(questions);
                asked[questions] = &a.curve;
                fractions[questions] = (time - a.time) / span;
                ++questions;
            }
        }
        Curve::applyAll(asked, fractions, answers, questions);

        for (size_t n = 0; n < count; ++n) {
            const CurveTimeline& line = curves[first + n];
            const int i = keys[n];
            if (i < 0) {
                continue;
            }
            const Keyframe& a = line.keys[i];
            float value[4] = {a.v[0], a.v[1], a.v[2], a.v[3]};
            if (i + 1 < static_cast<int>(line.keys.size())) {
                const Keyframe& b = line.keys[i + 1];
                const float f = answerOf[n] >= 0 ? answers[answerOf[n]] : 1.0f;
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
    }
    for (const AttachmentTimeline& line : attachments) {
        int i = keyBefore(line.keys, line.hint, time);
        if (i >= 0) {
            skeleton.applySlotAttachment(line.slot, line.keys[i].name);
        }
    }
}

} // namespace engine
