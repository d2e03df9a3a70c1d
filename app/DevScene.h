// The development scene: the playing field on the game's backdrop, played
// in the window and driven headless, until the game scene takes its place.
//
// It shows the backdrop (49, 50, 51) and the painted 9:16 play area
// (15, 15, 15), puts a field on it and starts the round at once. Touches are
// routed as the game scene routes them: every touch that begins on the scene
// is claimed; one that starts in the top or bottom 5 % of the screen is
// ignored, any other goes to the field. At game over it starts a fresh round
// in a fresh scene, so soak runs go on.
#pragma once

#include "gameplay/Gameplayb2d.h"
#include "gameplay/Gameplayb2dDelegate.h"
#include "platform/AdManagerDelegate.h"

#include "engine/scene/Scene.h"

namespace plinkzar {

class DevScene : public engine::Scene,
                 public Gameplayb2dDelegate,
                 public platform::AdManagerDelegate {
public:
    static DevScene* create();
    bool init() override;

    /// The round of this scene; owned by the scene as a child.
    Gameplayb2d* getField() const { return field_; }

    /// One step of the autoplayer: fires when the gun is ready.
    void autoplayStep();

    void gameplay_gameover() override;
    /// A collected coin is stored at once.
    void gameplay_coin_collect(engine::Vec2 worldPosition, float width) override;
    /// Rewarded-video reports are traced (the game scene acts on them).
    void ad_video_didchange_state(platform::WATCH_VIDEO_TYPE type,
                                  platform::WATCH_VIDEO_STATE state) override;

    /// With autoplay a round that ends starts again at once; without it the
    /// next touch starts it.
    static void setRestartsByItself(bool restarts);

    void onEnter() override;
    void onExit() override;

    DevScene() = default;

private:
    Gameplayb2d* field_ = nullptr;
    void restart();

    bool restarting_ = false;
    bool over_ = false;
};

} // namespace plinkzar
