// The atlas reader, the JSON reader and the compact reader and writer: what
// they read, that the two skeleton forms agree, and how they refuse bad input.
#include "SkeletonFixtures.h"

#include "engine/skeleton/SkeletonBinary.h"

#include <gtest/gtest.h>

using namespace engine;
using skeleton_test::LogLines;

namespace {

// Each test hands a reader literal text or bytes and compares the result field by field, or
// expects a null pointer. Refusals are checked through LogLines: a line holds the source name
// passed to the reader and a fragment of the reason. Compact bytes are never spelled out as a good
// sample; SkeletonBinary::write makes them from data the JSON reader has produced, so those tests
// depend on both. ASSERT is used where a later line would index or dereference a missing result.
TEST(AtlasReader, ReadsPagesAndRegions) {
    auto atlas = skeleton_test::makeAtlas();
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 1u);
    EXPECT_EQ(atlas->getPages()[0].name, "page.png");
    EXPECT_EQ(atlas->getPagePixelSize(0), Size(64, 32));
    const AtlasRegion* dot = atlas->findRegion("dot");
    ASSERT_TRUE(dot);
    EXPECT_TRUE(dot->rotate);
    EXPECT_EQ(dot->x, 32);
    // Width and height are those of the upright picture. As the region is turned, it covers 6 by 4
    // pixels on the page, which the texture coordinates must allow for.
    EXPECT_EQ(dot->width, 4);
    EXPECT_EQ(dot->height, 6);
    EXPECT_EQ(dot->origWidth, 8);
    // Offsets count from the left and bottom of the original picture. Across, 2 + 4 leaves 2 of
    // the 8 columns on the right; the 4 columns and the blank rows were stripped in packing.
    EXPECT_EQ(dot->offsetX, 2);
    EXPECT_EQ(dot->offsetY, 1);
    EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
}

TEST(AtlasReader, ReadsTheNewerBoundsLinesAndSeveralPages) {
    // Here "bounds" carries x, y, width and height in one line, and "offsets" carries the two
    // offsets and the original size. Region "two" uses the older separate lines, so one text
    // covers both spellings, and the blank line parts the two pages.
    auto atlas = Atlas::createFromString("a.png\nsize: 8,8\none\n  bounds: 1,2,3,4\n"
                                         "  offsets: 1,1,5,6\n\nb.png\nsize: 4,4\ntwo\n"
                                         "  xy: 0,0\n  size: 4,4\n",
                                         "pics", "two.atlas");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 2u);
    // The folder is passed without a trailing slash, so the reader has to put one between folder
    // and page name.
    EXPECT_EQ(atlas->getPages()[1].fullPath, "pics/b.png");
    const AtlasRegion* one = atlas->findRegion("one");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->page, 0);
    EXPECT_EQ((std::vector<int>{one->x, one->y, one->width, one->height, one->offsetX, one->offsetY,
                                one->origWidth, one->origHeight}),
              (std::vector<int>{1, 2, 3, 4, 1, 1, 5, 6}));
    const AtlasRegion* two = atlas->findRegion("two");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->page, 1);
    EXPECT_EQ(two->origWidth, 4); // orig defaults to the size
}

TEST(AtlasReader, RefusesMalformedTextWithOneLine) {
    // The last three cases share one reason though they break different rules. At 2,2 a 4 pixel
    // region ends at 6 on a 4 pixel page; a width of 0 covers nothing; an original of 2 by 2
    // cannot hold the 4 by 4 packed part.
    const std::pair<const char*, const char*> cases[] = {
        {"", "no page"},
        {"size: 4,4\n", "page file name"},
        {"p.png\nsize: four,4\n", "bad page size"},
        {"p.png\nsize: 4,4\nr\n  xy: 1\n", "bad region value"},
        {"p.png\nsize: 4,4\nr\n  rotate: maybe\n", "bad region value"},
        {"p.png\nsize: 4,4\nr\n  xy: 2,2\n  size: 4,4\n", "outside its page"},
        {"p.png\nsize: 4,4\nr\n  xy: 0,0\n  size: 0,4\n", "outside its page"},
        {"p.png\nsize: 4,4\nr\n  xy: 0,0\n  size: 4,4\n  orig: 2,2\n", "outside its page"},
    };
    // LogLines is made anew in each round, so the count of one line belongs to this input alone
    // and not to the cases before it.
    for (const auto& [text, reason] : cases) {
        LogLines log;
        EXPECT_EQ(Atlas::createFromString(text, "", "bad.atlas"), nullptr) << text;
        ASSERT_EQ(log.lines.size(), 1u) << text;
        EXPECT_NE(log.lines[0].find("bad.atlas"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(reason), std::string::npos) << log.lines[0];
    }
}

TEST(JsonReader, ReadsTheSetupPose) {
    auto data = skeleton_test::makeData();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 3u);
    // A parent is stored as an index into the same list and stands before its child, here 1 for
    // bone 2. A parent that is not an earlier bone is refused.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_EQ(data->bones[1].x, 10);
    EXPECT_EQ(data->bones[1].length, 10);
    ASSERT_EQ(data->slots.size(), 2u);
    EXPECT_EQ(data->slots[1].color, (Color4B{255, 128, 0, 255}));
    EXPECT_EQ(data->slots[1].blend, SlotData::Blend::Additive);
    // The mesh is not part of the subset and is skipped.
    ASSERT_EQ(data->skin.size(), 3u);
    const RegionAttachment* dot2 = data->findAttachment(1, "dot2");
    ASSERT_TRUE(dot2);
    // The attachment's name and its path differ: the region is looked up by the path "dot", as no
    // region need be called "dot2".
    EXPECT_EQ(dot2->path, "dot");
    EXPECT_EQ(dot2->region, data->atlas->findRegion("dot"));
    // No x and y in "skeleton": the bounds come from the setup pose, the box
    // around the root and the turned dot on the hand at (20, 0) + (1, 2).
    EXPECT_NEAR(data->bounds.origin.x, -10, 1e-4);
    EXPECT_NEAR(data->bounds.origin.y, -5, 1e-4);
    // From -10, a width of 33 puts the right edge at 23. That lies past the hand at x 20, so it is
    // the dot and not the box that sets it.
    EXPECT_NEAR(data->bounds.size.width, 33, 1e-4);
    EXPECT_NEAR(data->bounds.size.height, 10, 1e-4);
    const Animation* spin = data->findAnimation("spin");
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->duration, 1);
    EXPECT_EQ(spin->curves[0].keys[1].curve.kind, Curve::Kind::Stepped);
    EXPECT_EQ(spin->curves[1].keys[0].curve.kind, Curve::Kind::Bezier);
    // Exact comparison works because 0, 0.5 and 1 have exact float values; control points such as
    // 0.1 would need the same rounding on both sides.
    EXPECT_EQ(spin->curves[2].keys[0].curve, (Curve{Curve::Kind::Bezier, 0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(spin->attachments[0].keys[1].name, "");
}

TEST(JsonReader, ScaleMultipliesLengthsOnly) {
    // A null atlas is accepted: the skeleton is still read, which lets this test look at numbers
    // without any regions.
    auto data = SkeletonJson::readString(skeleton_test::kSkeletonJson, nullptr, 2, "x2");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones[1].x, 20);
    EXPECT_EQ(data->bones[1].length, 20);
    EXPECT_EQ(data->findAttachment(0, "box")->width, 40);
    // An angle is not a length, so it stays at 90 while the box beside it grows to a width of 40.
    EXPECT_EQ(data->findAttachment(1, "dot")->rotation, 90);
    const Animation* move = data->findAnimation("move");
    // Animation keys scale by the same rule: a value that is a length doubles, and the key's time
    // stays at 1.
    EXPECT_EQ(move->curves[0].keys[1].v[0], 200);
    EXPECT_EQ(move->curves[0].keys[1].time, 1);
}

TEST(SkeletonForms, CompactAndJsonGiveTheSameData) {
    // Both readers get this one atlas because the region check below compares pointers; two
    // atlases read from the same text would hold equal regions at different addresses.
    auto atlas = skeleton_test::makeAtlas();
    auto fromJson = SkeletonJson::readString(skeleton_test::kSkeletonJson, atlas, 1, "a.json");
    ASSERT_TRUE(fromJson);
    // Written from data read at scale 1, so the bytes hold unscaled lengths and can be read at any
    // scale. Bytes written from the data at scale 2 would be doubled again by a second read at 2.
    std::vector<uint8_t> bytes = SkeletonBinary::write(*fromJson);
    auto fromSkel = SkeletonBinary::readBytes(bytes, atlas, 1, "a.skel");
    ASSERT_TRUE(fromSkel);
    EXPECT_TRUE(fromSkel->sameContent(*fromJson));
    // Including the regions bound from the shared atlas.
    EXPECT_EQ(fromSkel->findAttachment(0, "box")->region, atlas->findRegion("box"));
    // And scaling at read time agrees as well.
    auto jsonX2 = SkeletonJson::readString(skeleton_test::kSkeletonJson, atlas, 2, "b.json");
    auto skelX2 = SkeletonBinary::readBytes(bytes, atlas, 2, "b.skel");
    ASSERT_TRUE(jsonX2 && skelX2);
    EXPECT_TRUE(skelX2->sameContent(*jsonX2));
}

TEST(JsonReader, RefusesMalformedSkeletonsWithOneLine) {
    // Apart from the cut-off first text, these are well-formed JSON, so the refusal comes from the
    // reader's own rules. The bad curve differs from the accepted 0.5, 0, 0.5, 1 of "spin" only in
    // its first number, 2.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"bones": [)", "not JSON"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"bones": [{"name": "a", "parent": "zz"}]})", "not an earlier bone"},
        {R"({"bones": [{"name": "a", "x": "one"}]})", "not a number"},
        {R"({"bones": {"name": "a"}})", "not an array"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "unknown bone"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "fff"}]})",
         "colour"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "q"}]})",
         "unknown attachment"},
        {R"({"bones": [{"name": "a"}], "skins": {"default": {"s": {}}}})", "unknown slot"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {}}}}})",
         "unknown bone"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate":
             [{"time": 1}, {"time": 0.5}]}}}}})",
         "out of order"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate":
             [{"time": 0, "curve": "wobbly"}]}}}}})",
         "unknown curve"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate":
             [{"time": 0, "curve": [2, 0, 0.5, 1]}, {"time": 1}]}}}}})",
         "bad curve"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "animations": {"x": {"slots": {"s": {"attachment": [{"name": "gone"}]}}}}})",
         "unknown attachment"},
    };
    for (const auto& [json, reason] : cases) {
        LogLines log;
        EXPECT_EQ(SkeletonJson::readString(json, nullptr, 1, "bad.json"), nullptr) << json;
        ASSERT_EQ(log.lines.size(), 1u) << json;
        EXPECT_NE(log.lines[0].find("bad.json"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(reason), std::string::npos) << log.lines[0];
    }
}

TEST(CompactReader, RefusesEveryTruncationWithOneLine) {
    auto data = SkeletonJson::readString(skeleton_test::kSkeletonJson, nullptr, 1, "a.json");
    ASSERT_TRUE(data);
    std::vector<uint8_t> bytes = SkeletonBinary::write(*data);
    // Runs from the empty buffer to one byte short of the whole, so the complete data, which must
    // be accepted, is left out.
    for (size_t n = 0; n < bytes.size(); ++n) {
        // A copy of just n bytes, so that a read past the cut leaves the vector's contents instead
        // of quietly finding the remaining good bytes.
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        LogLines log;
        EXPECT_EQ(SkeletonBinary::readBytes(cut, nullptr, 1, "cut.skel"), nullptr) << n;
        EXPECT_EQ(log.lines.size(), 1u) << n;
    }
    std::vector<uint8_t> longer = bytes;
    // The opposite of a cut: the skeleton itself is complete, yet the reader must also have used
    // up the whole buffer, so a single extra zero is refused.
    longer.push_back(0);
    LogLines log;
    EXPECT_EQ(SkeletonBinary::readBytes(longer, nullptr, 1, "long.skel"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("stray bytes"), std::string::npos);
}

TEST(CompactReader, SurvivesDamagedBytes) {
    // Each byte in turn set to values that break counts, indices and kinds:
    // the reader either refuses the data or returns data that passes its
    // own checks; it never reads outside the buffer (run under the
    // sanitizers to see that).
    auto data = SkeletonJson::readString(skeleton_test::kSkeletonJson, nullptr, 1, "a.json");
    ASSERT_TRUE(data);
    const std::vector<uint8_t> bytes = SkeletonBinary::write(*data);
    // One collector for the whole loop and no count of its lines, since a changed byte may still
    // give valid data and then there is no refusal to log.
    LogLines log;
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (uint8_t v : {uint8_t{0x00}, uint8_t{0x7f}, uint8_t{0xff}}) {
            std::vector<uint8_t> damaged = bytes;
            // When the byte already had this value nothing is damaged, and the read may rightly
            // succeed. That is why the result is not required to be null.
            damaged[i] = v;
            auto result = SkeletonBinary::readBytes(damaged, nullptr, 1, "damaged.skel");
            if (result) {
                // validate() answers with text, and an empty answer means it found nothing wrong.
                EXPECT_EQ(result->validate(), "");
            }
        }
    }
}

TEST(CompactReader, RefusesOtherFilesAndVersions) {
    // The empty buffer is too short for the four letters at the start, while the JSON text is long
    // enough and differs in them. The third case has the right letters, so the reader gets as far
    // as the version byte, 9, and names it.
    const std::pair<std::vector<uint8_t>, const char*> cases[] = {
        {{}, "not a skel file"},
        {{'{', '"', 'b', '"', ':'}, "not a skel file"},
        {{'P', 'Z', 'S', 'K', 9, 0, 0}, "version 9"},
    };
    for (const auto& [bytes, reason] : cases) {
        LogLines log;
        EXPECT_EQ(SkeletonBinary::readBytes(bytes, nullptr, 1, "other.skel"), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(reason), std::string::npos) << log.lines[0];
    }
}

TEST(RegionAttachment, MapsStrippedAndTurnedRegions) {
    auto data = skeleton_test::makeData();
    ASSERT_TRUE(data);
    // "dot2": 8×8 over the region "dot", packed 4×6 turned, 2,1 in from the
    // bottom-left of its 8×8 original. Corners cover only the packed part.
    const RegionAttachment* a = data->findAttachment(1, "dot2");
    ASSERT_TRUE(a);
    // The 8 by 8 original is centred on the origin, so its left edge is -4 and its bottom -4.
    // Adding the offsets 2 and 1 gives -2 and -3; adding the packed 4 by 6 gives the opposite
    // corner, 2 and 3.
    EXPECT_NEAR(a->corners[0].x, -2, 1e-5);
    EXPECT_NEAR(a->corners[0].y, -3, 1e-5);
    EXPECT_NEAR(a->corners[3].x, 2, 1e-5);
    EXPECT_NEAR(a->corners[3].y, 3, 1e-5);
    // Packed turned clockwise at (32, 0), 6 wide and 4 high in the 64×32 page:
    // the picture's bottom-left is the packed top-left, its top-right the
    // packed bottom-right.
    EXPECT_NEAR(a->uvs[0].x, 32 / 64.0, 1e-6);
    EXPECT_NEAR(a->uvs[0].y, 0, 1e-6);
    // The turned region is as wide on the page as the picture is high: 32 + 6 = 38 across and 0 +
    // 4 = 4 down, with v counted from the top of the page.
    EXPECT_NEAR(a->uvs[3].x, 38 / 64.0, 1e-6);
    EXPECT_NEAR(a->uvs[3].y, 4 / 32.0, 1e-6);
    EXPECT_NEAR(a->uvs[2].x, 38 / 64.0, 1e-6); // top-left: packed top-right
    EXPECT_NEAR(a->uvs[2].y, 0, 1e-6);
}

} // namespace
