// physics/shapes.plist has the shape cache's format, and its bodies "square"
// and "triangle" cover exactly the tile pictures: every pixel well inside an
// outline is opaque and every pixel well outside it transparent, in every
// size class, read with the class's factor. This also pins the triangle's
// right angle to the corner where the picture has it.
#include "GameAssetList.h"
#include "PictureFile.h"
#include "TileOutlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace assets_test {
namespace {

const std::string kAssets = std::string(PLINKZAR_BINARY_DIR) + "/assets/";

using Kind = PlistNode::Kind;

// Every key the shape cache requires in a fixture, with its type.
struct FixtureKey {
    const char* name;
    Kind kind;
};
constexpr FixtureKey kFixtureKeys[] = {
    {"filter_categoryBits", Kind::Integer},
    {"filter_maskBits", Kind::Integer},
    {"filter_groupIndex", Kind::Integer},
    {"friction", Kind::Real},
    {"density", Kind::Real},
    {"restitution", Kind::Real},
    {"isSensor", Kind::Boolean},
    {"fixture_type", Kind::String},
};

class TileOutlineTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto root = readPlist(kAssets + std::string(kShapesFile), &error);
        ASSERT_TRUE(root.has_value()) << error;
        root_ = std::move(*root);
    }

    // The polygons of a body, checked against the format on the way.
    std::vector<std::vector<Vertex>> polygonsOf(const std::string& bodyName) {
        std::vector<std::vector<Vertex>> polygons;
        const PlistNode* bodies = root_.find("bodies");
        const PlistNode* body = bodies ? bodies->find(bodyName) : nullptr;
        if (!body) {
            ADD_FAILURE() << "no body " << bodyName;
            return polygons;
        }
        const PlistNode* anchor = body->find("anchorpoint");
        EXPECT_TRUE(anchor && anchor->kind == Kind::String && parsePoint(anchor->text))
            << bodyName << ": anchorpoint";
        const PlistNode* fixtures = body->find("fixtures");
        if (!fixtures || fixtures->kind != Kind::Array || fixtures->items.empty()) {
            ADD_FAILURE() << bodyName << ": no fixtures";
            return polygons;
        }
        for (const PlistNode& fixture : fixtures->items) {
            for (const FixtureKey& key : kFixtureKeys) {
                const PlistNode* value = fixture.find(key.name);
                EXPECT_TRUE(value && value->kind == key.kind) << bodyName << ": " << key.name;
            }
            const PlistNode* type = fixture.find("fixture_type");
            EXPECT_TRUE(type && type->text == "POLYGON") << bodyName << ": a polygon fixture";
            const PlistNode* list = fixture.find("polygons");
            if (!list || list->kind != Kind::Array) {
                ADD_FAILURE() << bodyName << ": no polygons";
                continue;
            }
            for (const PlistNode& polygon : list->items) {
                std::vector<Vertex> vertices;
                for (const PlistNode& point : polygon.items) {
                    const auto vertex = parsePoint(point.text);
                    EXPECT_TRUE(point.kind == Kind::String && vertex)
                        << bodyName << ": " << point.text;
                    if (vertex) {
                        vertices.push_back(*vertex);
                    }
                }
                EXPECT_LE(vertices.size(), 8u) << bodyName << ": Box2D takes at most 8 vertices";
                EXPECT_TRUE(isConvexCounterClockwise(vertices)) << bodyName;
                polygons.push_back(std::move(vertices));
            }
        }
        return polygons;
    }

    // Compares the outline with the picture of one size class, pixel by
    // pixel. The outline runs through the ends of the rounded corners, so
    // the picture bulges past it by up to the rounding's depth.
    void expectOutlineCoversPicture(const std::string& bodyName, const std::string& picturePath) {
        const auto polygons = polygonsOf(bodyName);
        ASSERT_FALSE(polygons.empty());
        for (const SizeClass& sizeClass : kSizeClasses) {
            const auto picture =
                PictureFile::load(kAssets + std::string(sizeClass.folder) + "/" + picturePath);
            ASSERT_TRUE(picture.has_value()) << sizeClass.folder << "/" << picturePath;
            const double unitsPerPixel = sizeClass.physicsDivisor; // file units are HDR pixels
            const double inside = 1.5 * unitsPerPixel;
            const double outside = 9.0 + 1.5 * unitsPerPixel;
            int opaqueInside = 0;
            int wrong = 0;
            for (int y = 0; y < picture->height(); ++y) {
                for (int x = 0; x < picture->width(); ++x) {
                    // Picture rows go down from the top; the file's y goes up
                    // from the picture's centre.
                    const Vertex p{(x + 0.5 - picture->width() / 2.0) * unitsPerPixel,
                                   (picture->height() / 2.0 - (y + 0.5)) * unitsPerPixel};
                    double distance = -1e9;
                    for (const auto& polygon : polygons) {
                        distance = std::max(distance, signedDistance(polygon, p));
                    }
                    const int alpha = picture->at(x, y).a;
                    if (distance >= inside) {
                        opaqueInside += alpha >= 200;
                        wrong += alpha < 200;
                    } else if (distance <= -outside) {
                        wrong += alpha > 40;
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << sizeClass.folder << ": pixels on the wrong side of " << bodyName;
            EXPECT_GT(opaqueInside, picture->width() * picture->height() / 3)
                << sizeClass.folder << ": " << bodyName << " covers too little of its picture";
        }
    }

    PlistNode root_;
};

TEST_F(TileOutlineTest, HasMetadataAndBothBodies) {
    const PlistNode* metadata = root_.find("metadata");
    ASSERT_NE(metadata, nullptr);
    EXPECT_EQ(metadata->kind, Kind::Dictionary);
    const PlistNode* bodies = root_.find("bodies");
    ASSERT_NE(bodies, nullptr);
    EXPECT_EQ(bodies->kind, Kind::Dictionary);
    EXPECT_NE(bodies->find("square"), nullptr);
    EXPECT_NE(bodies->find("triangle"), nullptr);
}

TEST_F(TileOutlineTest, SquareCoversTheSquarePicture) {
    expectOutlineCoversPicture("square", "shapes/square.png");
}

TEST_F(TileOutlineTest, TriangleCoversTheTrianglePicture) {
    expectOutlineCoversPicture("triangle", "shapes/triangle.png");
}

TEST(TileOutlineHelpers, SignedDistanceIsPositiveInsideOnly) {
    const std::vector<Vertex> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    EXPECT_DOUBLE_EQ(signedDistance(square, {0, 0}), 1.0);
    EXPECT_DOUBLE_EQ(signedDistance(square, {0.5, 0}), 0.5);
    EXPECT_DOUBLE_EQ(signedDistance(square, {3, 0}), -2.0);
    EXPECT_TRUE(isConvexCounterClockwise(square));
    EXPECT_FALSE(isConvexCounterClockwise({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}));
}

TEST(TileOutlineHelpers, PointStrings) {
    struct Case {
        const char* text;
        bool valid;
        double x, y;
    };
    const Case cases[] = {
        {"{-88,-100}", true, -88, -100}, {"{71.03,-100}", true, 71.03, -100},
        {"{1,2", false, 0, 0},           {"{1;2}", false, 0, 0},
        {"{,2}", false, 0, 0},           {"{1,2x}", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto point = parsePoint(c.text);
        ASSERT_EQ(point.has_value(), c.valid) << c.text;
        if (point) {
            EXPECT_DOUBLE_EQ(point->x, c.x) << c.text;
            EXPECT_DOUBLE_EQ(point->y, c.y) << c.text;
        }
    }
}

} // namespace
} // namespace assets_test
