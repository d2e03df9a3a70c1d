// The balls the gun holds (3 at the start of a round, one more for every
// ball pickup) and the label under the arc that shows them: a small white
// ball icon and the number, centred together under the arc's centre, grey,
// dimmed while a volley is out.
//
// The label and icon are children of the field; the pointers are
// non-owning.
#pragma once

#include "gameplay/FieldGeometry.h"

#include "engine/core/Types.h"

#include <cstdint>

namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

namespace plinkzar {

class BallsCount {
public:
    static constexpr int kStartBalls = 3;
    static constexpr uint8_t kDimmed = 75;

    BallsCount(engine::Node& field, const FieldGeometry& geometry);

    /// The count of a new round and its label and icon at (centreX, H x
    /// 0.15).
    void addLabel(float centreX);
    /// Shows n and centres icon, gap and number under centreX again.
    void refresh_ballscount_label(int n);
    /// The opacity of label and icon (dimmed while a volley is out).
    void setOpacity(uint8_t opacity);
    /// A ball pickup: one ball more, shown at once.
    void addOne();

    int getCount() const { return count_; }
    /// Sets the count and shows it.
    void setCount(int n);
    engine::Label* getLabel() const { return label_; }
    engine::Sprite* getIcon() const { return icon_; }

private:
    engine::Node& field_;
    FieldGeometry geometry_;
    int count_ = 0;
    float centreX_ = 0;
    engine::Label* label_ = nullptr;
    engine::Sprite* icon_ = nullptr;
};

} // namespace plinkzar
