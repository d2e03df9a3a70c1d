// The shapes file: whatever it holds, the shape cache gives a sprite's body
// only fixtures Box2D can simulate (or none), and a world with them steps.
#include "FuzzCheck.h"

#include "gameplay/GB2ShapeCache.h"
#include "gameplay/KVPhysicsSprite.h"

#include "engine/core/Ref.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace plinkzar;

// Each input is written to a scratch shapes file and read through the shared shape cache into a
// fresh Box2D world. Two body names, each unflipped and mirrored, give four sprites whose fixtures
// are checked one by one. The world then takes one step, so shapes that Box2D cannot simulate show
// up there.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::ScratchFolder::write(
        "shapes.plist", std::string(reinterpret_cast<const char*>(data), size));
    auto* cache = GB2ShapeCache::sharedGB2ShapeCache();
    // The cache outlives the input and the file name is the same each time, so shapes kept from
    // the last input must go first.
    cache->clearFiles();
    b2World world(b2Vec2(0, -10));
    for (const char* name : {"square", "triangle"}) {
        for (bool flip : {false, true}) {
            engine::RefPtr<KVPhysicsSprite> sprite(KVPhysicsSprite::create());
            sprite->setContentSize({64, 64});
            sprite->setScale(0.75f);
            sprite->setFlippedX(flip);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            sprite->setBody(world.CreateBody(&def));
            const bool listed = cache->hasBody(path, name);
            cache->addShapesWitNameAndSprite(path, name, sprite.get());
            int fixtures = 0;
            for (b2Fixture* f = sprite->getBody()->GetFixtureList(); f; f = f->GetNext()) {
                ++fixtures;
                if (f->GetType() == b2Shape::e_polygon) {
                    auto* polygon = static_cast<b2PolygonShape*>(f->GetShape());
                    fuzz::check(polygon->m_count >= 3 && polygon->m_count <= b2_maxPolygonVertices,
                                "a polygon has 3 to 8 vertices");
                }
            }
            // The check runs one way only: a listed body may still end with no fixtures when its
            // outlines are unusable.
            fuzz::check(fixtures == 0 || listed, "fixtures come only from a listed body");
            sprite->getBody()->SetLinearVelocity(b2Vec2(1, 2));
        }
    }
    world.Step(1.0f / 60.0f, 8, 3);
    // No director loop runs here to drain the pool. It is drained while the world still exists, as
    // the bodies belong to it.
    engine::AutoreleasePool::getInstance().drain();
    fuzz::ScratchFolder::clear();
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A fixed factor keeps the scaling the same for every input; it is set before the first one.
    GB2ShapeCache::sharedGB2ShapeCache()->setPtmFactorSource([] { return 2.0f; });
    return 0;
}
