/*
 * Writes a skeleton to a compact byte form and reads it back. The layout is a fixed header, the
 * bounds, a string table, then bones, slots, skin entries and animations, with names stored as
 * indices into the table. No field carries a tag or a length of its own, so write and readBytes
 * must handle the same fields in the same order. Reading goes through a Cursor whose failure flag
 * stays set, which lets the loops run without testing each value. A skeleton is handed out only
 * once the whole input has been consumed and validate() finds no problem.
 */
#include "engine/skeleton/SkeletonBinary.h"

#include "engine/core/Log.h"
#include "engine/skeleton/ReadAssetFile.h"

#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

// Four bytes without a terminating zero, so they are compared by length and not as a C string.
constexpr char kMagic[4] = {'P', 'Z', 'S', 'K'};
// The reader accepts exactly this value, so a change to the layout needs a new one; otherwise old
// files would be misread.
constexpr uint8_t kVersion = 1;

// How many floats a key of this kind stores. Writer and reader both rely on it, so changing a
// count changes the file layout.
int valueCount(CurveTimeline::Kind kind) {
    switch (kind) {
    case CurveTimeline::Kind::Rotate:
        return 1;
    case CurveTimeline::Kind::Translate:
    case CurveTimeline::Kind::Scale:
        return 2;
    case CurveTimeline::Kind::Color:
        return 4;
    }
    return 0;
}

// Collects bytes in out and, separately, each distinct string in the order first seen. The caller
// places the string table.
class Writer {
public:
    std::vector<uint8_t> out;
    std::vector<std::string> strings;
    std::unordered_map<std::string, uint32_t> index;

    void u8(uint8_t v) { out.push_back(v); }
    // Seven bits per byte, lowest first, with the top bit set while more follow. 300 becomes 0xAC
    // 0x02, and values below 128 take one byte.
    void var(uint32_t v) {
        while (v >= 0x80) {
            out.push_back(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        out.push_back(static_cast<uint8_t>(v));
    }
    // Stores the bit pattern lowest byte first by shifting, so the file does not depend on the
    // machine's byte order and the value survives exactly.
    void f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        }
    }
    void color(Color4B c) {
        u8(c.r);
        u8(c.g);
        u8(c.b);
        u8(c.a);
    }
    // The size before insertion is the new string's index. If the string is already known, emplace
    // keeps the old entry and its index is returned, so a name shared by a bone and a slot is
    // stored once.
    uint32_t intern(const std::string& s) {
        auto [it, added] = index.emplace(s, static_cast<uint32_t>(strings.size()));
        if (added) {
            strings.push_back(s);
        }
        return it->second;
    }
    void str(const std::string& s) { var(intern(s)); }
};

// Reads from a byte vector it does not own, which must outlive it. After a failure u8 returns 0
// without moving and ok() stays false, so callers may read several values and check once.
class Cursor {
public:
    Cursor(const std::vector<uint8_t>& bytes) : data_(bytes.data()), size_(bytes.size()) {}

    bool ok() const { return ok_; }
    size_t left() const { return size_ - pos_; }
    void fail() { ok_ = false; }

    uint8_t u8() {
        if (!ok_ || pos_ >= size_) {
            ok_ = false;
            return 0;
        }
        return data_[pos_++];
    }
    uint32_t var() {
        uint32_t v = 0;
        // At most five bytes, enough for 32 bits. 0xAC 0x02 gives 44 + (2 << 7) = 300; a fifth
        // byte that still announces another is an error.
        for (int shift = 0; shift < 35; shift += 7) {
            uint8_t b = u8();
            v |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) {
                return v;
            }
        }
        ok_ = false;
        return 0;
    }
    /// A count of items each taking at least minBytes: more than what is
    /// left cannot be right, and would only make a huge allocation.
    uint32_t count(size_t minBytes) {
        uint32_t n = var();
        // Widened to 64 bits so that a large count cannot wrap round and pass the test.
        if (static_cast<uint64_t>(n) * minBytes > left()) {
            ok_ = false;
            return 0;
        }
        return n;
    }
    float f32() {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits |= static_cast<uint32_t>(u8()) << (8 * i);
        }
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    Color4B color() {
        Color4B c;
        c.r = u8();
        c.g = u8();
        c.b = u8();
        c.a = u8();
        return c;
    }
    // Checks the whole length before copying, so a damaged length neither reads past the end nor
    // allocates for it.
    bool bytes(std::string& s, size_t n) {
        if (!ok_ || n > left()) {
            ok_ = false;
            return false;
        }
        s.assign(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// Turns a stored index back into its string. An index outside the table fails the cursor, which
// rejects the whole file.
struct Strings {
    std::vector<std::string> table;
    Cursor* in = nullptr;
    std::string get() {
        uint32_t i = in->var();
        if (i >= table.size()) {
            in->fail();
            return {};
        }
        return table[i];
    }
};

} // namespace

// Values go out as they stand in the data, with no scale undone. Data read at 0.5, written, and
// read again at 0.5 ends up at a quarter of the first size.
std::vector<uint8_t> SkeletonBinary::write(const SkeletonData& data) {
    // The body first, interning names as they come, then the header and the
    // string table in front of it.
    Writer body;
    body.var(static_cast<uint32_t>(data.bones.size()));
    for (const BoneData& b : data.bones) {
        body.str(b.name);
        // Shifted by one so that a root's -1 becomes 0, a single byte; the reader subtracts it
        // again.
        body.var(static_cast<uint32_t>(b.parent + 1));
        body.f32(b.length);
        body.f32(b.x);
        body.f32(b.y);
        body.f32(b.rotation);
        body.f32(b.scaleX);
        body.f32(b.scaleY);
    }
    body.var(static_cast<uint32_t>(data.slots.size()));
    for (const SlotData& s : data.slots) {
        body.str(s.name);
        body.var(static_cast<uint32_t>(s.bone));
        body.color(s.color);
        body.str(s.attachment);
        body.u8(static_cast<uint8_t>(s.blend));
    }
    body.var(static_cast<uint32_t>(data.skin.size()));
    for (const SkinEntry& e : data.skin) {
        const RegionAttachment& a = e.attachment;
        body.var(static_cast<uint32_t>(e.slot));
        body.str(a.name);
        body.str(a.path);
        for (float v : {a.x, a.y, a.rotation, a.scaleX, a.scaleY, a.width, a.height}) {
            body.f32(v);
        }
        body.color(a.color);
    }
    body.var(static_cast<uint32_t>(data.animations.size()));
    for (const Animation& anim : data.animations) {
        body.str(anim.name);
        body.f32(anim.duration);
        body.var(static_cast<uint32_t>(anim.curves.size()));
        for (const CurveTimeline& line : anim.curves) {
            body.u8(static_cast<uint8_t>(line.kind));
            body.var(static_cast<uint32_t>(line.target));
            body.var(static_cast<uint32_t>(line.keys.size()));
            for (const Keyframe& k : line.keys) {
                body.f32(k.time);
                for (int i = 0; i < valueCount(line.kind); ++i) {
                    body.f32(k.v[i]);
                }
                body.u8(static_cast<uint8_t>(k.curve.kind));
                // Control points follow only for this kind, so the curve's kind byte has to come
                // first to tell the reader whether to expect them.
                if (k.curve.kind == Curve::Kind::Bezier) {
                    body.f32(k.curve.cx1);
                    body.f32(k.curve.cy1);
                    body.f32(k.curve.cx2);
                    body.f32(k.curve.cy2);
                }
            }
        }
        body.var(static_cast<uint32_t>(anim.attachments.size()));
        for (const AttachmentTimeline& line : anim.attachments) {
            body.var(static_cast<uint32_t>(line.slot));
            body.var(static_cast<uint32_t>(line.keys.size()));
            for (const AttachmentKey& k : line.keys) {
                body.f32(k.time);
                body.str(k.name);
            }
        }
    }

    // Built last because the string table is complete only after the body has been written, yet
    // the reader needs it first.
    Writer head;
    for (char c : kMagic) {
        head.u8(static_cast<uint8_t>(c));
    }
    head.u8(kVersion);
    head.f32(data.bounds.origin.x);
    head.f32(data.bounds.origin.y);
    head.f32(data.bounds.size.width);
    head.f32(data.bounds.size.height);
    head.var(static_cast<uint32_t>(body.strings.size()));
    for (const std::string& s : body.strings) {
        head.var(static_cast<uint32_t>(s.size()));
        head.out.insert(head.out.end(), s.begin(), s.end());
    }
    head.out.insert(head.out.end(), body.out.begin(), body.out.end());
    return head.out;
}

// An unreadable file gives null before any parsing. The file name serves as the log name and also
// becomes the data's name.
std::shared_ptr<SkeletonData> SkeletonBinary::readFile(const std::string& file,
                                                       std::shared_ptr<Atlas> atlas, float scale) {
    auto content = readAssetFile("skeleton", file);
    if (!content) {
        return nullptr;
    }
    std::vector<uint8_t> bytes(content->begin(), content->end());
    return readBytes(bytes, std::move(atlas), scale, file);
}

// Returns null after one log line if anything is wrong. scale multiplies positions, lengths and
// sizes, but not angles or scale factors, which do not depend on the unit.
std::shared_ptr<SkeletonData> SkeletonBinary::readBytes(const std::vector<uint8_t>& bytes,
                                                        std::shared_ptr<Atlas> atlas, float scale,
                                                        const std::string& nameForLog) {
    // Five bytes are required so that the version byte can be read below.
    if (bytes.size() < 5 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        log("skeleton %s: not a skel file", nameForLog.c_str());
        return nullptr;
    }
    if (bytes[4] != kVersion) {
        log("skeleton %s: skel version %d, expected %d", nameForLog.c_str(), bytes[4], kVersion);
        return nullptr;
    }
    Cursor in(bytes);
    // Steps over the marker and version already checked above.
    for (int i = 0; i < 5; ++i) {
        in.u8();
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = nameForLog;
    data->atlas = std::move(atlas);
    float bx = in.f32() * scale, by = in.f32() * scale;
    float bw = in.f32() * scale, bh = in.f32() * scale;
    data->bounds = Rect(bx, by, bw, bh);

    Strings strings;
    strings.in = &in;
    // Even an empty string needs one byte for its length.
    uint32_t stringCount = in.count(1);
    strings.table.reserve(stringCount);
    for (uint32_t i = 0; i < stringCount && in.ok(); ++i) {
        std::string s;
        in.bytes(s, in.var());
        strings.table.push_back(std::move(s));
    }

    // The least a bone can take: one byte each for name index and parent, plus six floats, 2 + 24
    // = 26. The minimum sizes below are worked out the same way and must follow any change to the
    // fields.
    uint32_t boneCount = in.count(26);
    for (uint32_t i = 0; i < boneCount && in.ok(); ++i) {
        BoneData b;
        b.name = strings.get();
        b.parent = static_cast<int>(in.var()) - 1;
        b.length = in.f32() * scale;
        b.x = in.f32() * scale;
        b.y = in.f32() * scale;
        b.rotation = in.f32();
        b.scaleX = in.f32();
        b.scaleY = in.f32();
        data->bones.push_back(std::move(b));
    }
    // Name, bone, attachment and blend take at least a byte each and the colour four, so 8.
    uint32_t slotCount = in.count(8);
    for (uint32_t i = 0; i < slotCount && in.ok(); ++i) {
        SlotData s;
        s.name = strings.get();
        s.bone = static_cast<int>(in.var());
        s.color = in.color();
        s.attachment = strings.get();
        uint8_t blend = in.u8();
        // Checked before the value is used as an enum. The failed slot is still appended, but the
        // test after the loops discards everything.
        if (blend > 1) {
            in.fail();
        }
        s.blend = static_cast<SlotData::Blend>(blend);
        data->slots.push_back(std::move(s));
    }
    // Three one-byte numbers, seven floats and a colour: 3 + 28 + 4 = 35.
    uint32_t skinCount = in.count(35);
    for (uint32_t i = 0; i < skinCount && in.ok(); ++i) {
        SkinEntry e;
        e.slot = static_cast<int>(in.var());
        RegionAttachment& a = e.attachment;
        a.name = strings.get();
        a.path = strings.get();
        a.x = in.f32() * scale;
        a.y = in.f32() * scale;
        a.rotation = in.f32();
        a.scaleX = in.f32();
        a.scaleY = in.f32();
        a.width = in.f32() * scale;
        a.height = in.f32() * scale;
        a.color = in.color();
        data->skin.push_back(std::move(e));
    }
    // Name index, duration and two counts: 1 + 4 + 1 + 1 = 7, for an animation without timelines.
    uint32_t animCount = in.count(7);
    for (uint32_t i = 0; i < animCount && in.ok(); ++i) {
        Animation anim;
        anim.name = strings.get();
        anim.duration = in.f32();
        uint32_t curveCount = in.count(3);
        for (uint32_t c = 0; c < curveCount && in.ok(); ++c) {
            CurveTimeline line;
            uint8_t kind = in.u8();
            if (kind > 3) {
                in.fail();
                break;
            }
            line.kind = static_cast<CurveTimeline::Kind>(kind);
            line.target = static_cast<int>(in.var());
            int values = valueCount(line.kind);
            // Time and curve kind take 5 bytes and each value 4, so a rotate key needs at least 9
            // and a colour key 21. Bezier control points come on top and are not counted, since
            // other kinds lack them.
            uint32_t keyCount = in.count(5 + 4 * values);
            for (uint32_t k = 0; k < keyCount && in.ok(); ++k) {
                Keyframe key;
                key.time = in.f32();
                for (int v = 0; v < values; ++v) {
                    key.v[v] = in.f32();
                }
                // Only translation keys are distances; rotate, scale and colour values stay as
                // stored.
                if (line.kind == CurveTimeline::Kind::Translate) {
                    key.v[0] *= scale;
                    key.v[1] *= scale;
                }
                uint8_t curve = in.u8();
                if (curve > 2) {
                    // The break leaves only the key loop. The outer loops then stop by themselves
                    // because they test in.ok(), and any count read after a failure is 0.
                    in.fail();
                    break;
                }
                key.curve.kind = static_cast<Curve::Kind>(curve);
                if (key.curve.kind == Curve::Kind::Bezier) {
                    key.curve.cx1 = in.f32();
                    key.curve.cy1 = in.f32();
                    key.curve.cx2 = in.f32();
                    key.curve.cy2 = in.f32();
                }
                line.keys.push_back(key);
            }
            anim.curves.push_back(std::move(line));
        }
        uint32_t attCount = in.count(2);
        for (uint32_t c = 0; c < attCount && in.ok(); ++c) {
            AttachmentTimeline line;
            line.slot = static_cast<int>(in.var());
            uint32_t keyCount = in.count(5);
            for (uint32_t k = 0; k < keyCount && in.ok(); ++k) {
                AttachmentKey key;
                key.time = in.f32();
                key.name = strings.get();
                line.keys.push_back(std::move(key));
            }
            anim.attachments.push_back(std::move(line));
        }
        data->animations.push_back(std::move(anim));
    }
    // Tested before the leftover bytes, since a failed read usually stops short of the end and
    // would otherwise be reported as stray data.
    if (!in.ok()) {
        log("skeleton %s: truncated or damaged skel data", nameForLog.c_str());
        return nullptr;
    }
    if (in.left() != 0) {
        log("skeleton %s: %zu stray bytes after the skel data", nameForLog.c_str(), in.left());
        return nullptr;
    }
    // The loops above check only the format. Whether the contents fit together, such as a parent
    // coming before its child, is decided here, and it must pass before the data is finished.
    std::string problem = data->validate();
    if (!problem.empty()) {
        log("skeleton %s: %s", nameForLog.c_str(), problem.c_str());
        return nullptr;
    }
    data->finishAndReport(nameForLog);
    return data;
}

} // namespace engine
