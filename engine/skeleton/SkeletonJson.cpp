/*
 * Builds a SkeletonData from JSON text in one pass. Bones, slots, skins and animations are read in
 * that order, because later sections name things from earlier ones and the names are turned into
 * indices at once. A Reader goes through the helpers, carrying the length scale and the first
 * error; the helpers record a problem and return, and readString() tests for it between entries
 * and sections. Only data with no error goes through validate() and then finishAndReport();
 * otherwise the half-filled object is dropped and the caller gets null.
 */
#include "engine/skeleton/SkeletonJson.h"

#include "engine/core/Log.h"
#include "engine/files/JsonText.h"
#include "engine/skeleton/ReadAssetFile.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

using Value = rapidjson::Value;

// Collects the first error; every getter returns a default once one is set,
// so the reader can run straight through and check at the end.
struct Reader {
    std::string error;
    // The functions that fill in the data multiply by this, not number(), which keeps angles,
    // scale factors and times out of it.
    float scale = 1;

    bool failed() const { return !error.empty(); }
    // An empty reason would count as no error, since failed() only tests the text. Later calls
    // change nothing, so the log names the earliest problem.
    void fail(const std::string& why) {
        if (error.empty()) {
            error = why;
        }
    }

    // A missing member and an explicit null both give the fallback without an error; a wrong type
    // gives the fallback and an error. obj must be a JSON object, as FindMember requires, so
    // callers test IsObject() first.
    float number(const Value& obj, const char* key, float fallback, const std::string& where) {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd() || it->value.IsNull()) {
            return fallback;
        }
        if (!it->value.IsNumber()) {
            fail(where + ": \"" + key + "\" is not a number");
            return fallback;
        }
        return static_cast<float>(it->value.GetDouble());
    }

    // required is only about a missing or null member: an empty string passes. Passing the length
    // to the constructor keeps text with an embedded zero character whole.
    std::string text(const Value& obj, const char* key, const std::string& where,
                     bool required = false) {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd() || it->value.IsNull()) {
            if (required) {
                fail(where + ": \"" + key + "\" is missing");
            }
            return {};
        }
        if (!it->value.IsString()) {
            fail(where + ": \"" + key + "\" is not a string");
            return {};
        }
        return {it->value.GetString(), it->value.GetStringLength()};
    }

    // Null means absent or of the wrong type, and only the second sets an error, so a caller can
    // skip the section and let a later failed() decide. The pointer goes into the document and is
    // valid only while that lives.
    const Value* member(const Value& obj, const char* key, bool wantArray,
                        const std::string& where) {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd() || it->value.IsNull()) {
            return nullptr;
        }
        if (wantArray ? !it->value.IsArray() : !it->value.IsObject()) {
            fail(where + ": \"" + key + "\" is not " + (wantArray ? "an array" : "an object"));
            return nullptr;
        }
        return &it->value;
    }

    // "RRGGBBAA" (or "RRGGBB") as bytes.
    Color4B color(const Value& obj, const char* key, const std::string& where) {
        std::string hex = text(obj, key, where);
        if (hex.empty()) {
            return {};
        }
        // Starting from 255 makes the alpha opaque when only six digits are given: "FF8000"
        // becomes 255, 128, 0, 255.
        unsigned v[4] = {255, 255, 255, 255};
        bool ok = hex.size() == 8 || hex.size() == 6;
        for (size_t i = 0; ok && i < hex.size() / 2; ++i) {
            char part[3] = {hex[2 * i], hex[2 * i + 1], 0};
            char* end = nullptr;
            v[i] = static_cast<unsigned>(std::strtoul(part, &end, 16));
            // The parse has to stop after exactly two characters; "1G" stops after one and is
            // refused.
            ok = end == part + 2;
        }
        if (!ok) {
            fail(where + ": \"" + key + "\" is not a colour RRGGBBAA");
            return {};
        }
        return {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                static_cast<uint8_t>(v[3])};
    }

    // Takes the whole key object, since the number form keeps its other values beside "curve". The
    // range of the control points is not checked here; validate() does that later.
    Curve curve(const Value& key, const std::string& where) {
        Curve c;
        auto it = key.FindMember("curve");
        if (it == key.MemberEnd() || it->value.IsNull()) {
            return c;
        }
        const Value& v = it->value;
        if (v.IsString()) {
            std::string s = v.GetString();
            if (s == "stepped") {
                c.kind = Curve::Kind::Stepped;
            } else if (s != "linear") {
                fail(where + ": unknown curve \"" + s + "\"");
            }
        } else if (v.IsArray()) {
            // The size is tested before any element is touched, because a RapidJSON array must not
            // be indexed past its end. Elements after the fourth are ignored.
            if (v.Size() < 4 || !v[0].IsNumber() || !v[1].IsNumber() || !v[2].IsNumber() ||
                !v[3].IsNumber()) {
                fail(where + ": a bezier curve needs four numbers");
                return c;
            }
            c.kind = Curve::Kind::Bezier;
            c.cx1 = static_cast<float>(v[0].GetDouble());
            c.cy1 = static_cast<float>(v[1].GetDouble());
            c.cx2 = static_cast<float>(v[2].GetDouble());
            c.cy2 = static_cast<float>(v[3].GetDouble());
        } else if (v.IsNumber()) {
            c.kind = Curve::Kind::Bezier;
            c.cx1 = static_cast<float>(v.GetDouble());
            // Left-out values fall back to 0, 1 and 1, so "curve": 0.25 alone gives the points
            // (0.25, 0) and (1, 1).
            c.cy1 = number(key, "c2", 0, where);
            c.cx2 = number(key, "c3", 1, where);
            c.cy2 = number(key, "c4", 1, where);
        } else {
            fail(where + ": \"curve\" has an unknown form");
        }
        return c;
    }
};

// Adds one timeline to anim with its keys in file order; nothing is sorted here, and validate()
// refuses times that go back. A key that is not an object ends the read before the timeline is
// added.
void readCurveTimeline(Reader& r, const Value& keys, CurveTimeline::Kind kind, int target,
                       const std::string& where, Animation& anim) {
    CurveTimeline line;
    line.kind = kind;
    line.target = target;
    for (const Value& k : keys.GetArray()) {
        if (!k.IsObject()) {
            r.fail(where + ": a key is not an object");
            return;
        }
        Keyframe key;
        key.time = r.number(k, "time", 0, where);
        switch (kind) {
        case CurveTimeline::Kind::Rotate:
            key.v[0] = k.HasMember("angle") ? r.number(k, "angle", 0, where)
                                            : r.number(k, "value", 0, where);
            break;
        case CurveTimeline::Kind::Translate:
            // Translations are lengths: x = 10 at scale 0.5 is stored as 5. The factors in the
            // next case are not lengths and stay as written.
            key.v[0] = r.number(k, "x", 0, where) * r.scale;
            key.v[1] = r.number(k, "y", 0, where) * r.scale;
            break;
        case CurveTimeline::Kind::Scale:
            key.v[0] = r.number(k, "x", 1, where);
            key.v[1] = r.number(k, "y", 1, where);
            break;
        case CurveTimeline::Kind::Color: {
            Color4B c = r.color(k, "color", where);
            key.v[0] = c.r / 255.0f;
            key.v[1] = c.g / 255.0f;
            key.v[2] = c.b / 255.0f;
            key.v[3] = c.a / 255.0f;
            break;
        }
        }
        key.curve = r.curve(k, where);
        // The duration grows to the latest key of all timelines: a rotation ending at 0.8 and an
        // attachment key at 1.2 give 1.2. Taking the maximum at each key works before the key
        // order has been checked.
        anim.duration = std::max(anim.duration, key.time);
        line.keys.push_back(key);
    }
    anim.curves.push_back(std::move(line));
}

// Needs the bones and slots in data already, as it turns the names in the map into indices. The
// animation is added to data only at the end, so an early return leaves none behind.
void readAnimation(Reader& r, SkeletonData& data, const std::string& name, const Value& map) {
    Animation anim;
    anim.name = name;
    const std::string where = "animation \"" + name + "\"";
    if (const Value* bones = r.member(map, "bones", false, where)) {
        for (auto& b : bones->GetObject()) {
            std::string boneName = b.name.GetString();
            int bone = data.findBone(boneName);
            if (bone < 0) {
                r.fail(where + ": unknown bone \"" + boneName + "\"");
                return;
            }
            if (!b.value.IsObject()) {
                r.fail(where + ": bone \"" + boneName + "\" is not an object");
                return;
            }
            // Ties each JSON name to its kind and fixes the order of a bone's timelines, whatever
            // order the file lists them in.
            static const std::pair<const char*, CurveTimeline::Kind> kinds[] = {
                {"rotate", CurveTimeline::Kind::Rotate},
                {"translate", CurveTimeline::Kind::Translate},
                {"scale", CurveTimeline::Kind::Scale}};
            for (const auto& [key, kind] : kinds) {
                if (const Value* keys = r.member(b.value, key, true, where)) {
                    readCurveTimeline(r, *keys, kind, bone, where, anim);
                }
            }
        }
    }
    if (const Value* slots = r.member(map, "slots", false, where)) {
        for (auto& s : slots->GetObject()) {
            std::string slotName = s.name.GetString();
            int slot = data.findSlot(slotName);
            if (slot < 0) {
                r.fail(where + ": unknown slot \"" + slotName + "\"");
                return;
            }
            if (!s.value.IsObject()) {
                r.fail(where + ": slot \"" + slotName + "\" is not an object");
                return;
            }
            if (const Value* keys = r.member(s.value, "color", true, where)) {
                readCurveTimeline(r, *keys, CurveTimeline::Kind::Color, slot, where, anim);
            }
            if (const Value* keys = r.member(s.value, "attachment", true, where)) {
                AttachmentTimeline line;
                line.slot = slot;
                for (const Value& k : keys->GetArray()) {
                    if (!k.IsObject()) {
                        r.fail(where + ": a key is not an object");
                        return;
                    }
                    AttachmentKey key;
                    key.time = r.number(k, "time", 0, where);
                    // A null or missing name is read as empty text, which stands for showing
                    // nothing and passes validate() without a lookup.
                    key.name = r.text(k, "name", where);
                    anim.duration = std::max(anim.duration, key.time);
                    line.keys.push_back(key);
                }
                anim.attachments.push_back(std::move(line));
            }
        }
    }
    data.animations.push_back(std::move(anim));
}

// Flattens the nested slot and attachment maps into entries of data.skin, each with its slot
// index, so the slots must have been read before. The first bad entry ends the read; entries added
// up to then go with the rest of the data when readString() returns null.
void readSkinAttachments(Reader& r, SkeletonData& data, const Value& slots) {
    for (auto& s : slots.GetObject()) {
        std::string slotName = s.name.GetString();
        int slot = data.findSlot(slotName);
        if (slot < 0) {
            r.fail("skin: unknown slot \"" + slotName + "\"");
            return;
        }
        if (!s.value.IsObject()) {
            r.fail("skin: slot \"" + slotName + "\" is not an object");
            return;
        }
        for (auto& a : s.value.GetObject()) {
            std::string attName = a.name.GetString();
            const std::string where = "attachment \"" + attName + "\"";
            if (!a.value.IsObject()) {
                r.fail(where + " is not an object");
                return;
            }
            std::string type = r.text(a.value, "type", where);
            // A slot or key that names a skipped attachment is later refused by validate() as
            // unknown.
            if (!type.empty() && type != "region") {
                continue; // meshes, bounding boxes, ...: not in this subset
            }
            RegionAttachment att;
            // The name is the key in the map, as slots and keyframes refer to it, while the path
            // picks the atlas region. The path comes from "path", then "name", then the key:
            // "arm": {"name": "arm/upper"} keeps the name "arm" and gets the path "arm/upper".
            att.name = attName;
            att.path = r.text(a.value, "path", where);
            if (att.path.empty()) {
                att.path = r.text(a.value, "name", where);
            }
            if (att.path.empty()) {
                att.path = attName;
            }
            att.x = r.number(a.value, "x", 0, where) * r.scale;
            att.y = r.number(a.value, "y", 0, where) * r.scale;
            att.rotation = r.number(a.value, "rotation", 0, where);
            att.scaleX = r.number(a.value, "scaleX", 1, where);
            att.scaleY = r.number(a.value, "scaleY", 1, where);
            // The default size is scaled as well, so a missing width at scale 0.5 becomes 16.
            att.width = r.number(a.value, "width", 32, where) * r.scale;
            att.height = r.number(a.value, "height", 32, where) * r.scale;
            att.color = r.color(a.value, "color", where);
            data.skin.push_back({slot, std::move(att)});
        }
    }
}

} // namespace

std::shared_ptr<SkeletonData> SkeletonJson::readFile(const std::string& file,
                                                     std::shared_ptr<Atlas> atlas, float scale) {
    auto text = readAssetFile("skeleton", file);
    return text ? readString(*text, std::move(atlas), scale, file) : nullptr;
}

std::shared_ptr<SkeletonData> SkeletonJson::readString(const std::string& json,
                                                       std::shared_ptr<Atlas> atlas, float scale,
                                                       const std::string& nameForLog) {
    // Owns the values the helpers point to. Names are copied into std::string, so the finished
    // data does not depend on it.
    rapidjson::Document doc;
    if (std::string why = JsonText::parse(json, doc); !why.empty()) {
        log("skeleton %s: not JSON (%s)", nameForLog.c_str(), why.c_str());
        return nullptr;
    }
    if (!doc.IsObject()) {
        log("skeleton %s: not a JSON object", nameForLog.c_str());
        return nullptr;
    }

    Reader r;
    r.scale = scale;
    auto data = std::make_shared<SkeletonData>();
    data->name = nameForLog;
    data->atlas = std::move(atlas);

    if (const Value* sk = r.member(doc, "skeleton", false, "skeleton")) {
        if (sk->HasMember("x") && sk->HasMember("y") && sk->HasMember("width") &&
            sk->HasMember("height")) {
            data->bounds = Rect(r.number(*sk, "x", 0, "skeleton") * scale,
                                r.number(*sk, "y", 0, "skeleton") * scale,
                                r.number(*sk, "width", 0, "skeleton") * scale,
                                r.number(*sk, "height", 0, "skeleton") * scale);
        }
    }
    if (const Value* bones = r.member(doc, "bones", true, "bones")) {
        for (const Value& b : bones->GetArray()) {
            // Stops after an entry that recorded an error; one in the last entry is caught by the
            // failed() tests further down.
            if (r.failed()) {
                break;
            }
            if (!b.IsObject()) {
                r.fail("bones: an entry is not an object");
                break;
            }
            BoneData bone;
            bone.name = r.text(b, "name", "bone", true);
            const std::string where = "bone \"" + bone.name + "\"";
            std::string parent = r.text(b, "parent", where);
            if (!parent.empty()) {
                // Only bones already added can be found, so a parent listed later counts as
                // unknown. This is what keeps parents first.
                bone.parent = data->findBone(parent);
                if (bone.parent < 0) {
                    r.fail(where + ": the parent \"" + parent + "\" is not an earlier bone");
                }
            }
            bone.length = r.number(b, "length", 0, where) * scale;
            bone.x = r.number(b, "x", 0, where) * scale;
            bone.y = r.number(b, "y", 0, where) * scale;
            bone.rotation = r.number(b, "rotation", 0, where);
            bone.scaleX = r.number(b, "scaleX", 1, where);
            bone.scaleY = r.number(b, "scaleY", 1, where);
            data->bones.push_back(std::move(bone));
        }
    }
    if (const Value* slots = r.member(doc, "slots", true, "slots")) {
        for (const Value& s : slots->GetArray()) {
            if (r.failed()) {
                break;
            }
            if (!s.IsObject()) {
                r.fail("slots: an entry is not an object");
                break;
            }
            SlotData slot;
            slot.name = r.text(s, "name", "slot", true);
            const std::string where = "slot \"" + slot.name + "\"";
            std::string bone = r.text(s, "bone", where, true);
            slot.bone = data->findBone(bone);
            if (slot.bone < 0 && !r.failed()) {
                r.fail(where + ": unknown bone \"" + bone + "\"");
            }
            slot.color = r.color(s, "color", where);
            slot.attachment = r.text(s, "attachment", where);
            std::string blend = r.text(s, "blend", where);
            if (blend == "additive") {
                slot.blend = SlotData::Blend::Additive;
            } else if (!blend.empty() && blend != "normal") {
                r.fail(where + ": unknown blend \"" + blend + "\"");
            }
            data->slots.push_back(std::move(slot));
        }
    }
    // Read without member() because two types are accepted here. As a result null is an error,
    // unlike in the other sections, where it counts as absent.
    auto skins = doc.FindMember("skins");
    if (!r.failed() && skins != doc.MemberEnd()) {
        const Value& v = skins->value;
        if (v.IsObject()) {
            if (const Value* def = r.member(v, "default", false, "skins")) {
                readSkinAttachments(r, *data, *def);
            }
        } else if (v.IsArray()) {
            for (const Value& skin : v.GetArray()) {
                if (skin.IsObject() && r.text(skin, "name", "skins") == "default") {
                    if (const Value* att = r.member(skin, "attachments", false, "skins")) {
                        readSkinAttachments(r, *data, *att);
                    }
                }
            }
        } else {
            r.fail("\"skins\" is neither an object nor an array");
        }
    }
    if (!r.failed()) {
        if (const Value* anims = r.member(doc, "animations", false, "animations")) {
            for (auto& a : anims->GetObject()) {
                if (r.failed()) {
                    break;
                }
                if (!a.value.IsObject()) {
                    r.fail(std::string("animation \"") + a.name.GetString() +
                           "\" is not an object");
                    break;
                }
                readAnimation(r, *data, a.name.GetString(), a.value);
            }
        }
    }
    if (!r.failed()) {
        // validate() also uses empty text for success, so its answer can be stored as the error
        // directly.
        r.error = data->validate();
    }
    if (r.failed()) {
        log("skeleton %s: %s", nameForLog.c_str(), r.error.c_str());
        return nullptr;
    }
    // Comes last because finish() relies on checked indices. A region the atlas lacks is only
    // logged, and the data is still returned.
    data->finishAndReport(nameForLog);
    return data;
}

} // namespace engine
