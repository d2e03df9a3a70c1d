// A prepared field whose pictures come from the built assets tree, read as
// a phone of the middle size class would ("HD" folder), so that tiles and
// pickups have their real sizes and outlines.
#pragma once

#include "FieldFixture.h"

#include "gameplay/BlockObject.h"
#include "gameplay/Board.h"
#include "gameplay/GB2ShapeCache.h"

class TilesFieldTest : public FieldTest {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setResourceRoot(PLINKZAR_BINARY_DIR "/assets");
        engine::FileUtils::getInstance().setSearchPaths({"HD"});
        GB2ShapeCache::sharedGB2ShapeCache()->setPtmFactorSource({});
        FieldTest::SetUp();
    }

    /// A tile or pickup placed by the field's board and listed there.
    BlockObject* place(BLOCK_TYPE type, int value, engine::Vec2 at) {
        return field_->getParts().getBoard().placeBlock(at, type, value);
    }
    /// Whether the board lists the object.
    bool listed(const BlockObject* object) const {
        const auto& objects = field_->getParts().getBoard().getFieldObjects();
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    }

    float H() const { return field_->getContentSize().height; }
    float W() const { return field_->getContentSize().width; }
    float lh() const { return field_->get_blocks_line_height(); }
};
