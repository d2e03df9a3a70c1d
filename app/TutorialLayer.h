// The tutorial: a title, one picture that shows how to play and a got-it
// button, on an opaque dark background, all in the container.
//
// It claims every touch, so nothing beneath reacts. Its parts fade in
// (0.125 s) as soon as it is made and the got-it button pulses for ever
// (0.5 Wc to 0.53 Wc wide and back, 0.6 s each way, ease in-out). The game
// scene binds got-it and removes the tutorial at once when it fires. Laid
// out in fractions of the container (Wc × Hc).
#pragma once

#include "app/GameLayer.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace plinkzar {

class KVButton;

class TutorialLayer : public GameLayer {
public:
    static constexpr float kEnterFadeDuration = 0.125f;
    /// One half of the got-it pulse (growing or shrinking).
    static constexpr float kPulseHalfDuration = 0.6f;
    static constexpr float kPulseEaseRate = 2.0f;

    static TutorialLayer* create();
    /// Builds the tutorial, runs animateOnEnter and starts the pulse.
    bool init() override;

    void animateOnEnter() override;

    KVButton* getGotItButton() const { return gotItButton_; }
    /// "TUTORIAL".
    engine::Label* getHeadingLabel() const { return headingLabel_; }
    engine::Sprite* getTutorialPicture() const { return picture_; }

public:
    /// Prefer the factory.
    TutorialLayer() = default;

protected:
    /// Claims every touch.
    bool onTouchBegan(engine::Touch* touch) override;

private:
    void startPulse();

    KVButton* gotItButton_ = nullptr;
    engine::Label* headingLabel_ = nullptr;
    engine::Sprite* picture_ = nullptr;
};

} // namespace plinkzar
