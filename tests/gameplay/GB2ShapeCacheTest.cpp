// The shape cache: outlines read from a shapes file become fixtures scaled,
// offset and mirrored to the sprite as it is displayed.
#include "TilesFixture.h"

#include "gameplay/GB2ShapeCache.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

// Writes a small shapes file for each test, lets the shared cache turn its outlines into fixtures
// on a sprite's body, and reads the result back from Box2D. The file has a body of two polygons
// and a body of one circle, at a fixed 64 units per metre. Further tests give the cache unknown
// names, missing files, broken XML and outlines with impossible numbers. The cache and the log
// sink are shared by the whole process, so tests have to put back what they change.
class ShapeCacheTest : public TilesFieldTest {
protected:
    void SetUp() override {
        TilesFieldTest::SetUp();
        file_ = dir_ + "shapes.plist";
        // The square is centred and looks the same when mirrored; the triangle lies wholly to the
        // right, from 40 to 64, so that a flip shows. The temporary stream closes at the end of
        // this statement, which puts the text on disk before the cache reads it.
        std::ofstream(file_) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>metadata</key><dict><key>format</key><integer>1</integer></dict>
<key>bodies</key><dict>
  <key>square64</key><dict>
    <key>anchorpoint</key><string>{0.5,0.5}</string>
    <key>fixtures</key><array><dict>
      <key>filter_categoryBits</key><integer>8</integer>
      <key>filter_maskBits</key><integer>16</integer>
      <key>filter_groupIndex</key><integer>-3</integer>
      <key>friction</key><real>0.25</real>
      <key>density</key><real>2</real>
      <key>restitution</key><real>0.5</real>
      <key>isSensor</key><true/>
      <key>fixture_type</key><string>POLYGON</string>
      <key>polygons</key><array>
        <array><string>{-32,-32}</string><string>{32,-32}</string><string>{32,32}</string><string>{-32,32}</string></array>
        <array><string>{40,0}</string><string>{64,0}</string><string>{64,16}</string></array>
      </array>
    </dict></array>
  </dict>
  <key>disc</key><dict>
    <key>anchorpoint</key><string>{0.5,0.5}</string>
    <key>fixtures</key><array><dict>
      <key>filter_categoryBits</key><integer>1</integer>
      <key>filter_maskBits</key><integer>65535</integer>
      <key>filter_groupIndex</key><integer>0</integer>
      <key>friction</key><real>0</real>
      <key>density</key><real>0</real>
      <key>restitution</key><real>0</real>
      <key>isSensor</key><false/>
      <key>fixture_type</key><string>CIRCLE</string>
      <key>circle</key><dict><key>radius</key><real>32</real><key>position</key><string>{64,0}</string></dict>
    </dict></array>
  </dict>
</dict></dict></plist>)";
        // The cache outlives the tests, so whatever an earlier one had loaded is dropped first.
        GB2ShapeCache::sharedGB2ShapeCache()->clearFiles();
        // A device whose physics factor is 2: 64 file units per metre.
        GB2ShapeCache::sharedGB2ShapeCache()->setPtmFactorSource([] { return 2.0f; });
    }
    void TearDown() override {
        // The source is shared too; an empty one takes the fixed factor away again, so that it
        // does not reach later tests.
        GB2ShapeCache::sharedGB2ShapeCache()->setPtmFactorSource({});
        TilesFieldTest::TearDown();
    }

    // Scale and flip are set before a test adds the shapes, because the fixtures are built from
    // the sprite as it is at that moment. The default body definition is static, at the origin and
    // unrotated, so the boxes the tests read are in the outline's own coordinates.
    KVPhysicsSprite* spriteWithBody(float scale, bool flipX = false) {
        KVPhysicsSprite* sprite = KVPhysicsSprite::create();
        sprite->setContentSize({64, 64});
        sprite->setScale(scale);
        sprite->setFlippedX(flipX);
        field_->addChild(sprite);
        b2BodyDef def;
        sprite->setBody(field_->getWorld()->CreateBody(&def));
        return sprite;
    }

    // Fixtures in creation order (Box2D lists the newest first).
    static std::vector<b2Fixture*> fixturesOf(b2Body* body) {
        std::vector<b2Fixture*> out;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            // Each fixture goes in at the front, which turns Box2D's order round: index 0 is the
            // first polygon in the file.
            out.insert(out.begin(), f);
        }
        return out;
    }

    std::string file_;
};

// A sprite scale and the side it should give the 64 unit square, in metres.
struct ScaleCase {
    float scale;
    float metres;
};

class ShapeScaleTest : public ShapeCacheTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ShapeScaleTest, TheOutlineIsScaledByThePhysicsFactorAndTheSprite) {
    KVPhysicsSprite* sprite = spriteWithBody(GetParam().scale);
    GB2ShapeCache::sharedGB2ShapeCache()->addShapesWitNameAndSprite(file_, "square64", sprite);
    // The factor of 2 set for these tests has to come out as 64 units per metre, which the
    // expected sizes rest on.
    EXPECT_FLOAT_EQ(GB2ShapeCache::sharedGB2ShapeCache()->getPtmRatio(), 64.0f);
    auto fixtures = fixturesOf(sprite->getBody());
    ASSERT_EQ(fixtures.size(), 2u);
    const b2AABB box = fixtures[0]->GetAABB(0);
    // The AABB carries Box2D's polygon skin on every side.
    const float skin = 2 * b2_polygonRadius;
    // The square runs from -32 to 32, so 64 units are 1 m at scale 1; at scale 0.5 the side is 0.5
    // m.
    EXPECT_NEAR(box.upperBound.x - box.lowerBound.x - skin, GetParam().metres, 1e-4f);
    EXPECT_NEAR(box.upperBound.y - box.lowerBound.y - skin, GetParam().metres, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Scales, ShapeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 1.0f}, ScaleCase{0.5f, 0.5f},
                                           ScaleCase{2.0f, 2.0f}));

TEST_F(ShapeCacheTest, AFlippedSpriteMirrorsEveryVertex) {
    KVPhysicsSprite* plain = spriteWithBody(1.0f);
    KVPhysicsSprite* flipped = spriteWithBody(1.0f, true);
    auto* cache = GB2ShapeCache::sharedGB2ShapeCache();
    cache->addShapesWitNameAndSprite(file_, "square64", plain);
    cache->addShapesWitNameAndSprite(file_, "square64", flipped);
    // Index 1 is the triangle. Its x range of 40 to 64 units is 0.625 to 1 m, and mirrored it is
    // -1 to -0.625 m, so the lower bound of one is the negated upper bound of the other. Box2D's
    // skin is equal on both sides and does not upset this.
    const b2AABB a = fixturesOf(plain->getBody())[1]->GetAABB(0);
    const b2AABB b = fixturesOf(flipped->getBody())[1]->GetAABB(0);
    EXPECT_NEAR(b.lowerBound.x, -a.upperBound.x, 1e-5f);
    EXPECT_NEAR(b.upperBound.x, -a.lowerBound.x, 1e-5f);
    // The flip is horizontal only, so heights stay as they were.
    EXPECT_NEAR(b.lowerBound.y, a.lowerBound.y, 1e-5f);
}

TEST_F(ShapeCacheTest, EveryPolygonOfABodyCarriesTheFixtureValues) {
    KVPhysicsSprite* sprite = spriteWithBody(1.0f);
    GB2ShapeCache::sharedGB2ShapeCache()->addShapesWitNameAndSprite(file_, "square64", sprite);
    // Both polygons come from a single entry in the file, and its values have to reach each of the
    // two fixtures.
    for (b2Fixture* f : fixturesOf(sprite->getBody())) {
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.25f);
        EXPECT_FLOAT_EQ(f->GetDensity(), 2.0f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.5f);
        EXPECT_TRUE(f->IsSensor());
        EXPECT_EQ(f->GetFilterData().categoryBits, 8);
        EXPECT_EQ(f->GetFilterData().maskBits, 16);
        EXPECT_EQ(f->GetFilterData().groupIndex, -3);
        // The cache leaves the fixture's user data unset.
        EXPECT_EQ(f->GetUserData().pointer, 0u);
    }
}

TEST_F(ShapeCacheTest, CirclesIgnoreScaleAndFlip) {
    KVPhysicsSprite* sprite = spriteWithBody(0.5f, true);
    GB2ShapeCache::sharedGB2ShapeCache()->addShapesWitNameAndSprite(file_, "disc", sprite);
    auto fixtures = fixturesOf(sprite->getBody());
    ASSERT_EQ(fixtures.size(), 1u);
    auto* circle = static_cast<b2CircleShape*>(fixtures[0]->GetShape());
    // The radius is 32 / 64 = 0.5 m and the centre 64 / 64 = 1 m to the right. Were the sprite's
    // scale of 0.5 and its flip applied, they would be 0.25 m and -0.5 m.
    EXPECT_FLOAT_EQ(circle->m_radius, 0.5f);
    EXPECT_FLOAT_EQ(circle->m_p.x, 1.0f);
}

TEST_F(ShapeCacheTest, UnknownNamesAndMissingFilesAddNothing) {
    KVPhysicsSprite* sprite = spriteWithBody(1.0f);
    auto* cache = GB2ShapeCache::sharedGB2ShapeCache();
    cache->addShapesWitNameAndSprite(file_, "nobody", sprite);
    cache->addShapesWitNameAndSprite(dir_ + "missing.plist", "square64", sprite);
    // Neither call may leave a partial outline: the body stays without fixtures.
    EXPECT_EQ(sprite->getBody()->GetFixtureList(), nullptr);
}

TEST_F(ShapeCacheTest, TheDefaultFactorFollowsTheSizeClassFolder) {
    engine::Director::getInstance().setContentScaleFactor(1.5f);
    // With a content scale of 1.5 the folders give 4, 2 and 1 times that value: 6 for SD, 3 for HD
    // and 1.5 for HDR.
    for (auto [folder, factor] :
         std::vector<std::pair<std::string, float>>{{"SD", 6.0f}, {"HD", 3.0f}, {"HDR", 1.5f}}) {
        engine::FileUtils::getInstance().setSearchPaths({folder});
        EXPECT_FLOAT_EQ(GB2ShapeCache::defaultPtmFactor(), factor) << folder;
    }
}

// A pattern makes many tiles: a damaged or missing shapes file is one line,
// not one per tile.
TEST_F(ShapeCacheTest, AMalformedOrMissingFileIsLoggedOnce) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local list, so it must be taken off before the test
    // returns.
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    const std::string damaged = dir_ + "damaged.plist";
    // The text breaks off inside the dictionary, so the file exists but cannot be parsed.
    std::ofstream(damaged) << "<plist><dict><key>bodies</key>";
    auto* cache = GB2ShapeCache::sharedGB2ShapeCache();
    // Ten calls fail, five for each file, and each file may log only on its first; the two lines
    // therefore come in the order of the first pass.
    for (int tile = 0; tile < 5; ++tile) {
        cache->addShapesWitNameAndSprite(damaged, "square64", spriteWithBody(1.0f));
        cache->addShapesWitNameAndSprite("physics/none.plist", "square64", spriteWithBody(1.0f));
    }
    engine::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("damaged.plist': malformed XML"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "shapes file physics/none.plist not found: tiles get no outline");
}

// Box2D asserts on outlines with points that are infinite, NaN or absurdly
// far out (a fuzzed shapes file found the first): such shapes are skipped,
// the sound ones of the same body are kept.
TEST_F(ShapeCacheTest, OutlinesBox2DCannotTakeAreSkipped) {
    const std::string file = dir_ + "far.plist";
    // Of the four polygons, the first has a y far beyond the largest float (about 3.4e38), the
    // second a NaN, and the third finite points at 9e9 units, which is about 1.4e8 m. The fourth
    // is an ordinary triangle. One circle has a radius of 1e39, again too large for a float, and
    // the other a NaN centre.
    std::ofstream(file) << R"(<plist><dict>
<key>metadata</key><dict/>
<key>bodies</key><dict><key>far</key><dict><key>fixtures</key><array>
  <dict><key>fixture_type</key><string>POLYGON</string><key>polygons</key><array>
    <array><string>{-88,-100}</string><string>{88,-100}</string><string>{100,-88}</string>
           <string>{-100,-8111111111111111111111111111111111111111111111111118}</string></array>
    <array><string>{0,0}</string><string>{nan,0}</string><string>{0,10}</string></array>
    <array><string>{0,0}</string><string>{9e9,0}</string><string>{0,9e9}</string></array>
    <array><string>{-32,-32}</string><string>{32,-32}</string><string>{32,32}</string></array>
  </array></dict>
  <dict><key>fixture_type</key><string>CIRCLE</string>
    <key>circle</key><dict><key>radius</key><real>1e39</real><key>position</key><string>{0,0}</string></dict></dict>
  <dict><key>fixture_type</key><string>CIRCLE</string>
    <key>circle</key><dict><key>radius</key><real>8</real><key>position</key><string>{nan,0}</string></dict></dict>
</array></dict></dict></dict></plist>)";
    KVPhysicsSprite* sprite = spriteWithBody(1.0f);
    GB2ShapeCache::sharedGB2ShapeCache()->addShapesWitNameAndSprite(file, "far", sprite);
    auto fixtures = fixturesOf(sprite->getBody());
    // Only the ordinary triangle is left: a bad polygon costs neither its neighbours in the same
    // entry nor the rest of the body.
    ASSERT_EQ(fixtures.size(), 1u);
    EXPECT_EQ(fixtures[0]->GetType(), b2Shape::e_polygon);
}

TEST_F(ShapeCacheTest, HasBodyTellsWhetherASpriteCouldTakeAnOutline) {
    auto* cache = GB2ShapeCache::sharedGB2ShapeCache();
    EXPECT_TRUE(cache->hasBody(file_, "square64"));
    // A body made of a circle counts as well, not only polygons.
    EXPECT_TRUE(cache->hasBody(file_, "disc"));
    EXPECT_FALSE(cache->hasBody(file_, "nobody"));
    // Looking for the missing file may log a line; an empty sink keeps it out of the test output,
    // and the usual one is put back afterwards.
    engine::setLogSink([](const std::string&) {});
    EXPECT_FALSE(cache->hasBody(dir_ + "missing.plist", "square64"));
    engine::setLogSink(nullptr);
}

} // namespace
