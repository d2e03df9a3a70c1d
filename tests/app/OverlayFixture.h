// Fixture for the overlay tests: the widget fixture at a phone's frame size
// with the display profile the game installs for it (size-class pictures and
// content scale factor), helpers that read where a widget ended up on screen
// and tap it there, and the screens of the tests run at several sizes.
#pragma once

#include "../toolkit/WidgetFixture.h"

#include "app/KelvoDirector.h"
#include "toolkit/KVButton.h"

#include "engine/files/FileUtils.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

/// A screen for the tests that run at several sizes, printed and named by
/// its name.
struct Screen {
    const char* name;
    int width;
    int height;
};

inline std::ostream& operator<<(std::ostream& out, const Screen& s) {
    return out << s.name;
}

inline std::string screenName(const ::testing::TestParamInfo<Screen>& info) {
    return info.param.name;
}

class OverlayFixture : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        const engine::Size frame(static_cast<float>(width_), static_cast<float>(height_));
        const int sizeType = KelvoDirector::sizeTypeFor(frame, frame);
        engine::FileUtils::getInstance().setSearchPaths(KelvoDirector::searchPathsFor(sizeType));
        engine::Director::getInstance().setContentScaleFactor(
            KelvoDirector::contentScaleFactorFor(sizeType, frame.width));
    }

    /// Where a node's anchor point is on screen.
    static engine::Vec2 onScreen(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    /// A node's width on screen (its ancestors are not scaled).
    static float widthOnScreen(const engine::Node* node) {
        return node->getBoundingBox().size.width;
    }
    static float heightOnScreen(const engine::Node* node) {
        return node->getBoundingBox().size.height;
    }
    /// Taps the centre of a button as a finger would.
    void tapButton(const KVButton* button) {
        const engine::Vec2 p = onScreen(button);
        tap(p.x, p.y);
    }
};
