// The visible stand-in for a rewarded video on a computer: a dark cover over
// the running scene with a title, the seconds left, a progress bar and a
// close button ("X", top right). It takes every touch and key while shown,
// so the game beneath cannot be played during the "video"; the back key
// closes it, as the button does.
//
// It is drawn by the engine's scene graph on the running scene at the top
// z-order. update(dt) (called every frame by the desktop platform) moves
// the countdown and notices when the cover has left the screen without a
// dismiss (its scene was replaced), which counts as an interruption.
// Callbacks run on the main thread, from update() or from the cover's touch
// handler; they must not dismiss synchronously (the video service defers).
#pragma once

#include "engine/core/Types.h"
#include "platform/desktop/StandInCover.h"
#include "platform/desktop/VideoPresenter.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class LayerColor;
class Node;
struct Touch;
} // namespace engine

namespace plinkzar::platform::desktop {

class VideoStandIn : public VideoPresenter {
public:
    static constexpr int kZOrder = 1 << 20;

    explicit VideoStandIn(std::string fontFile);
    ~VideoStandIn() override;

    bool present(float seconds, std::function<void()> onClose,
                 std::function<void()> onInterrupted) override;
    void dismiss() override;
    void update(float dt);

    bool isShown() const { return cover_.isShown(); }
    /// The cover node while shown (tests).
    engine::LayerColor* getCover() const { return cover_.getLayer(); }
    /// Where the close button is, in world coordinates (tests, scripts).
    engine::Vec2 getCloseButtonCentre() const;

private:
    void build();
    void closeIfOnButton(engine::Touch* touch);

    StandInCover cover_;
    engine::Node* closeButton_ = nullptr;
    engine::Label* countdown_ = nullptr;
    engine::LayerColor* progress_ = nullptr;
    float progressWidth_ = 0;
    float seconds_ = 0;
    float elapsed_ = 0;
    std::function<void()> onClose_;
    std::function<void()> onInterrupted_;
};

} // namespace plinkzar::platform::desktop
