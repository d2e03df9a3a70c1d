// Turns the outlines of a shapes file (a property list of named bodies made
// of polygons and circles) into Box2D fixtures on the body of a physics
// sprite, scaled, offset and mirrored to the sprite as it is displayed.
//
// The file's units are pixels of the largest pictures. `ptmRatio`, the
// file's pixels per metre, is 32 times the physics factor of the display
// profile, read anew at every call; the application installs that factor
// with setPtmFactorSource (the gameplay layer cannot see the display
// profile). Without one, the factor follows the installed size-class
// folder and content scale factor the same way: 4, 2 or 1 times the content
// scale factor for "SD", "HD" and "HDR".
//
// The parsed file is kept per full path, so the many tiles of a pattern do
// not parse the same XML over and over; the fixtures themselves are built
// fresh for every sprite. A file that cannot be read is remembered too, so
// that a missing or malformed file is logged once, not once per tile (the
// launch checks the file first and stops the game without it). A malformed
// file adds no fixtures for what it lacks: a polygon with fewer than 3 or
// more than 8 vertices, one whose vertices are too close together for
// Box2D, and a polygon or circle with a point that is not a finite number
// or lies absurdly far out (more than 10 km), on which Box2D would assert,
// are skipped.
#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class PlistValue;
}

namespace plinkzar {

class KVPhysicsSprite;

class GB2ShapeCache {
public:
    /// The tile outlines the playing field reads, bodies "square" and
    /// "triangle".
    static constexpr const char* kTileShapesFile = "physics/shapes.plist";

    /// The process-wide cache, made on first use and never destroyed.
    static GB2ShapeCache* sharedGB2ShapeCache();

    /// The physics factor of the display profile (file pixels per point).
    using PtmFactorSource = std::function<float()>;
    /// Replaces the factor source; an empty function restores the default.
    void setPtmFactorSource(PtmFactorSource source);
    /// The default factor: from the first search path ("SD" 4, "HD" 2,
    /// "HDR" 1, anything else 1) times the content scale factor.
    static float defaultPtmFactor();

    /// Creates on the sprite's body the fixtures of the body called name in
    /// file, in the file's order. Nothing happens when the sprite has no
    /// body, the file cannot be read, or no body carries that name.
    void addShapesWitNameAndSprite(const std::string& file, std::string name,
                                   KVPhysicsSprite* sprite);

    /// Whether file can be read and holds a body called name with at least
    /// one fixture a sprite could take (a circle, or a polygon of 3 to 8
    /// vertices). Reads and keeps the file as the call above does.
    bool hasBody(const std::string& file, const std::string& name);

    /// Points per metre used by the last call.
    float getPtmRatio() const { return ptmRatio; }
    /// Forgets the parsed files (tests that rewrite a file).
    void clearFiles() {
        files_.clear();
        missing_.clear();
    }

    GB2ShapeCache() = default;

private:
    struct Fixture {
        uint16 categoryBits = 1;
        uint16 maskBits = 0xFFFF;
        int16 groupIndex = 0;
        float friction = 0.2f;
        float density = 0.0f;
        float restitution = 0.0f;
        bool isSensor = false;
        bool isCircle = false;
        std::vector<std::vector<b2Vec2>> polygons; ///< file units
        float radius = 0.0f;                       ///< file units
        b2Vec2 centre{0.0f, 0.0f};                 ///< file units
    };
    using Body = std::vector<Fixture>;
    using File = std::map<std::string, Body>;

    const File* loadFile(const std::string& file);
    static File parseFile(const engine::PlistValue& root);

    float ptmRatio = 32.0f;
    PtmFactorSource ptmFactorSource_;
    /// Per full path; null for a file that did not parse.
    std::map<std::string, std::unique_ptr<File>> files_;
    /// Names that resolved to no file, logged once each.
    std::set<std::string> missing_;
};

} // namespace plinkzar
