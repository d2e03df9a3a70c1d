/*
 * Reads outlines in file pixels, keeps them, and builds Box2D fixtures in metres from them. A call
 * for a sprite settles the pixels per metre, gets the parsed file from loadFile, converts the
 * shapes of the named body and filters out those Box2D would assert on. What is kept stays in file
 * units; scale, flips and ratio are applied anew each time, so one entry serves sprites of
 * different sizes.
 */
#include "gameplay/GB2ShapeCache.h"

#include "gameplay/KVPhysicsSprite.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"

#include <cmath>
#include <cstdio>

namespace plinkzar {

using engine::PlistValue;

namespace {

// "{x,y}" into a vector; anything else reads as the origin.
b2Vec2 parsePoint(const std::string& text) {
    float x = 0.0f;
    float y = 0.0f;
    // Both numbers must convert: "{12,-3.5}" gives (12, -3.5), while "{12}" converts one and gives
    // the origin. The spaces in the format accept blanks, or none, between the parts.
    if (std::sscanf(text.c_str(), " { %f , %f }", &x, &y) != 2) {
        return {0.0f, 0.0f};
    }
    return {x, y};
}

// Farther from the body than any outline of a playing field reaches, in
// metres; Box2D's hull computation breaks down on points this far out (and
// on infinite or NaN ones).
constexpr float kFarthestVertex = 1.0e4f;

// Box2D merges vertices closer than half a linear slop and asserts on what
// is left when fewer than three remain; such an outline is skipped instead.
bool usablePolygon(const std::vector<b2Vec2>& vertices) {
    if (vertices.size() < 3 || vertices.size() > b2_maxPolygonVertices) {
        return false;
    }
    for (const b2Vec2& v : vertices) {
        // Written as a negated <= so that NaN, which fails every such comparison, is rejected
        // along with infinite and distant values.
        if (!(std::fabs(v.x) <= kFarthestVertex && std::fabs(v.y) <= kFarthestVertex)) {
            return false;
        }
    }
    // Squared, to compare with squared distances without a root: with the usual slop of 0.005 m,
    // vertices less than 0.0025 m apart count as one.
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    int distinct = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
        bool unique = true;
        // Compared with all earlier vertices, merged ones included, so the count is never higher
        // than what Box2D keeps, which measures against the kept ones.
        for (size_t j = 0; j < i; ++j) {
            if (b2DistanceSquared(vertices[i], vertices[j]) < weld) {
                unique = false;
                break;
            }
        }
        distinct += unique ? 1 : 0;
    }
    // Shoelace sum, twice the signed area: (0,0), (1,0), (0,1) sum to 1, an area of 0.5. Points on
    // one line sum to about 0 and enclose nothing. The sign shows the winding, which does not
    // matter here.
    float area = 0.0f;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const b2Vec2& a = vertices[i];
        const b2Vec2& b = vertices[(i + 1) % vertices.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return distinct >= 3 && std::fabs(area) * 0.5f > b2_epsilon;
}

// A circle of a positive radius within reach (see kFarthestVertex).
bool usableCircle(const b2CircleShape& circle) {
    return circle.m_radius > 0.0f && circle.m_radius <= kFarthestVertex &&
           std::fabs(circle.m_p.x) <= kFarthestVertex && std::fabs(circle.m_p.y) <= kFarthestVertex;
}

} // namespace

GB2ShapeCache* GB2ShapeCache::sharedGB2ShapeCache() {
    static GB2ShapeCache* cache = new GB2ShapeCache();
    return cache;
}

void GB2ShapeCache::setPtmFactorSource(PtmFactorSource source) {
    ptmFactorSource_ = std::move(source);
}

float GB2ShapeCache::defaultPtmFactor() {
    const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
    float classFactor = 1.0f;
    if (!paths.empty()) {
        if (paths.front() == "SD") {
            classFactor = 4.0f;
        } else if (paths.front() == "HD") {
            classFactor = 2.0f;
        }
    }
    // An "SD" folder at content scale 1 gives 4, hence 4 * 32 = 128 file pixels per metre in
    // addShapesWitNameAndSprite.
    return engine::Director::getInstance().getContentScaleFactor() * classFactor;
}

GB2ShapeCache::File GB2ShapeCache::parseFile(const PlistValue& root) {
    File out;
    const PlistValue& bodies = root["bodies"];
    // Without both dictionaries the result is an empty map, not null: loadFile keeps it as a
    // parsed file, and each name lookup then finds nothing.
    if (!root["metadata"].isDictionary() || !bodies.isDictionary()) {
        return out;
    }
    for (size_t b = 0; b < bodies.size(); ++b) {
        const PlistValue& body = bodies.at(b);
        Body fixtures;
        for (const PlistValue& entry : body["fixtures"].items()) {
            Fixture f;
            // The fallbacks are Box2D's own filter defaults (category 1, every mask bit, no
            // group), so fixtures without these keys collide with each other.
            f.categoryBits = static_cast<uint16>(entry["filter_categoryBits"].asInt(1));
            f.maskBits = static_cast<uint16>(entry["filter_maskBits"].asInt(0xFFFF));
            f.groupIndex = static_cast<int16>(entry["filter_groupIndex"].asInt(0));
            f.friction = entry["friction"].asFloat(0.2f);
            f.density = entry["density"].asFloat(0.0f);
            f.restitution = entry["restitution"].asFloat(0.0f);
            f.isSensor = entry["isSensor"].asBool(false);
            const std::string kind = entry["fixture_type"].asString();
            if (kind == "POLYGON") {
                // One entry may list several polygons; each becomes a fixture of its own later,
                // sharing the entry's material and filter.
                for (const PlistValue& polygon : entry["polygons"].items()) {
                    std::vector<b2Vec2> vertices;
                    for (const PlistValue& point : polygon.items()) {
                        vertices.push_back(parsePoint(point.asString()));
                    }
                    f.polygons.push_back(std::move(vertices));
                }
            } else if (kind == "CIRCLE") {
                const PlistValue& circle = entry["circle"];
                f.isCircle = true;
                f.radius = circle["radius"].asFloat(0.0f);
                f.centre = parsePoint(circle["position"].asString());
            } else {
                continue;
            }
            fixtures.push_back(std::move(f));
        }
        out[bodies.keyAt(b)] = std::move(fixtures);
    }
    return out;
}

const GB2ShapeCache::File* GB2ShapeCache::loadFile(const std::string& file) {
    // Resolved on each call and used as the key: when changed search paths lead the same name to
    // another folder, that file gets its own entry.
    std::string path = engine::FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        if (missing_.insert(file).second) {
            engine::log("shapes file %s not found: tiles get no outline", file.c_str());
        }
        return nullptr;
    }
    auto found = files_.find(path);
    // A found entry may hold null, for a file that failed earlier; it is returned without reading
    // again.
    if (found != files_.end()) {
        return found->second.get();
    }
    // Malformed content is logged by the reader, naming the file, and only
    // this once: the failure is kept like a parsed file.
    auto plist = engine::FileUtils::getInstance().getPropertyListFromFile(path);
    if (!plist) {
        files_[path] = nullptr;
        return nullptr;
    }
    auto parsed = std::make_unique<File>(parseFile(*plist));
    // Taken before the move empties parsed. The File itself stays in place on the heap, so the
    // pointer holds until clearFiles, even as the map grows.
    const File* result = parsed.get();
    files_[path] = std::move(parsed);
    return result;
}

// Judges the file's numbers by vertex count and radius alone. Spacing, area and reach depend on
// the sprite's scale and the ratio, and are tested in addShapesWitNameAndSprite; true here does
// not promise a fixture for every sprite.
bool GB2ShapeCache::hasBody(const std::string& file, const std::string& name) {
    const File* shapes = loadFile(file);
    if (!shapes) {
        return false;
    }
    auto body = shapes->find(name);
    if (body == shapes->end()) {
        return false;
    }
    for (const Fixture& f : body->second) {
        if (f.isCircle && f.radius > 0.0f && std::isfinite(f.radius)) {
            return true;
        }
        for (const auto& outline : f.polygons) {
            if (outline.size() >= 3 && outline.size() <= b2_maxPolygonVertices) {
                return true;
            }
        }
    }
    return false;
}

void GB2ShapeCache::addShapesWitNameAndSprite(const std::string& file, std::string name,
                                              KVPhysicsSprite* sprite) {
    float factor = ptmFactorSource_ ? ptmFactorSource_() : defaultPtmFactor();
    // Set before the early returns, so getPtmRatio changes even when the call adds nothing. A
    // zero, negative or NaN factor counts as 1, which keeps the divisions below away from zero.
    ptmRatio = (factor > 0.0f ? factor : 1.0f) * 32.0f;
    if (!sprite || !sprite->getBody()) {
        return;
    }
    const File* shapes = loadFile(file);
    if (!shapes) {
        return;
    }
    auto body = shapes->find(name);
    if (body == shapes->end()) {
        return;
    }

    const engine::Rect box = sprite->getBoundingBox();
    const engine::Vec2 anchor = sprite->getAnchorPoint();
    const float sx = sprite->getScaleX();
    const float sy = sprite->getScaleY();
    const float flipX = sprite->isFlippedX() ? -1.0f : 1.0f;
    const float flipY = sprite->isFlippedY() ? -1.0f : 1.0f;
    const float ox = (anchor.x - 0.5f) * box.size.width * 0.5f;
    const float oy = (anchor.y - 0.5f) * box.size.height * 0.5f;

    // Collect every shape first, then create the fixtures in file order.
    struct Made {
        const Fixture* source;
        b2PolygonShape polygon;
        b2CircleShape circle;
        bool isCircle;
    };
    std::vector<Made> made;
    for (const Fixture& f : body->second) {
        if (f.isCircle) {
            Made m{&f, {}, {}, true};
            m.circle.m_radius = f.radius / ptmRatio;
            m.circle.m_p = b2Vec2(f.centre.x / ptmRatio, f.centre.y / ptmRatio);
            if (usableCircle(m.circle)) {
                made.push_back(m);
            }
            continue;
        }
        for (const auto& outline : f.polygons) {
            std::vector<b2Vec2> vertices;
            vertices.reserve(outline.size());
            for (const b2Vec2& p : outline) {
                // Pixels to metres, then the displayed scale: x = 64 at 128 pixels per metre with
                // sx = 0.5 and a centred anchor gives 0.25 m, and -0.25 m when flipped.
                float x = (p.x / ptmRatio) * sx + ox / ptmRatio;
                float y = (p.y / ptmRatio) * sy + oy / ptmRatio;
                vertices.emplace_back(x * flipX, y * flipY);
            }
            // Tested after scaling, since the limits are in metres: an outline that suits a large
            // sprite may collapse on a tiny one. Just this outline is left out, not the whole
            // fixture entry.
            if (!usablePolygon(vertices)) {
                continue;
            }
            Made m{&f, {}, {}, false};
            // Set computes the convex hull itself, so a winding reversed by a flip does no harm.
            m.polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
            made.push_back(m);
        }
    }
    for (const Made& m : made) {
        b2FixtureDef def;
        // Points into made, which no longer grows at this stage; CreateFixture clones the shape,
        // so made may go when the call ends.
        def.shape = m.isCircle ? static_cast<const b2Shape*>(&m.circle)
                               : static_cast<const b2Shape*>(&m.polygon);
        def.friction = m.source->friction;
        def.density = m.source->density;
        def.restitution = m.source->restitution;
        def.isSensor = m.source->isSensor;
        def.filter.categoryBits = m.source->categoryBits;
        def.filter.maskBits = m.source->maskBits;
        def.filter.groupIndex = m.source->groupIndex;
        sprite->getBody()->CreateFixture(&def);
    }
}

} // namespace plinkzar
