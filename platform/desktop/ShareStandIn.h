// The desktop's stand-in for the phone's share sheet: a dark cover over the
// running scene showing the picture that would be shared, the text that
// would go with it, and "Tap to close". A tap anywhere or the back key
// closes it.
//
// While a share runs the game has switched all its input off (the engine's
// switch), as it does while the phone's own sheet is up; the cover's
// listeners ignore that switch, since they stand for that sheet, so the
// player can close it and nothing reaches the game beneath.
//
// The picture is read from its file each time (past the texture cache: the
// game writes the same file for every share). A file that cannot be read
// leaves a note in its place; the cover still shows and closes.
//
// update() (every frame, from the desktop platform) carries out a close
// asked for by a tap or the back key, and notices a cover whose scene was
// replaced under it; either way onClosed runs once, from there, never from
// inside the cover's own input handlers.
#pragma once

#include "engine/core/Ref.h"
#include "platform/desktop/SharePresenter.h"
#include "platform/desktop/StandInCover.h"

#include <functional>
#include <string>

namespace engine {
class LayerColor;
class Sprite;
} // namespace engine

namespace plinkzar::platform::desktop {

class ShareStandIn : public SharePresenter {
public:
    static constexpr int kZOrder = (1 << 20) + 1;

    explicit ShareStandIn(std::string fontFile);
    ~ShareStandIn() override;

    bool present(const std::string& imagePath, const std::string& text,
                 std::function<void()> onClosed) override;
    /// Takes the cover away; onClosed does not run.
    void dismiss();
    void update(float dt);

    bool isShown() const { return cover_.isShown(); }
    engine::LayerColor* getCover() const { return cover_.getLayer(); }
    /// The shown picture (owned by the cover), or null when none is shown
    /// or its file could not be read.
    engine::Sprite* getPicture() const { return picture_; }

private:
    void build(const std::string& imagePath, const std::string& text);

    StandInCover cover_;
    engine::Sprite* picture_ = nullptr;
    bool closeRequested_ = false;
    std::function<void()> onClosed_;
};

} // namespace plinkzar::platform::desktop
