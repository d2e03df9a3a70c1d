// Playing animations: timelines, curves, looping, one-shots and queues.
#include "SkeletonFixtures.h"

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

class Playback : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = skeleton_test::makeData();
        ASSERT_TRUE(data_);
        skeleton_.emplace(std::shared_ptr<const SkeletonData>(data_));
    }
    const Animation* anim(const char* name) { return data_->findAnimation(name); }
    /// Poses the skeleton from the state and returns the arm's pose.
    const Skeleton::BonePose& arm() {
        state_.apply(*skeleton_);
        return skeleton_->getBones()[1];
    }
    const RegionAttachment* tipAttachment() {
        state_.apply(*skeleton_);
        return skeleton_->getSlots()[1].attachment;
    }

    std::shared_ptr<SkeletonData> data_;
    std::optional<Skeleton> skeleton_;
    AnimationState state_;
};

TEST_F(Playback, LoopingAnimationWrapsAndOneShotHoldsItsEnd) {
    const struct {
        bool loop;
        float time;
        float armX;
    } cases[] = {
        {true, 0.25f, 35},  {true, 1.25f, 35},   {true, 3.5f, 60},
        {false, 0.25f, 35}, {false, 1.25f, 110}, {false, 3.5f, 110},
    };
    for (const auto& c : cases) {
        state_.setAnimation(0, anim("move"), c.loop);
        state_.update(c.time);
        EXPECT_NEAR(arm().x, c.armX, 1e-3) << "loop " << c.loop << " at " << c.time;
    }
}

TEST_F(Playback, QueuedAnimationFollowsAOneShot) {
    state_.setAnimation(0, anim("spin"), false);
    ASSERT_TRUE(state_.addAnimation(0, anim("move"), true, 0));
    state_.update(0.6f);
    EXPECT_EQ(state_.getCurrent(0)->animation, anim("spin"));
    EXPECT_EQ(state_.getQueuedCount(0), 1u);
    state_.update(0.6f);
    // 1.2 s in: "spin" (1 s) is over and "move" has run the 0.2 s past it.
    const TrackEntry* now = state_.getCurrent(0);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->animation, anim("move"));
    EXPECT_TRUE(now->loop);
    EXPECT_NEAR(now->time, 0.2f, 1e-5);
    EXPECT_NEAR(arm().x, 30, 1e-3);
    // "move" does not key the rotation: it is back to the setup pose.
    EXPECT_NEAR(arm().rotation, 0, 1e-5);
    EXPECT_EQ(state_.getQueuedCount(0), 0u);
}

TEST_F(Playback, QueueDelaysAndLongSteps) {
    // A positive delay counts from the start of the entry before; a negative
    // one from its end. One long step passes several entries.
    state_.setAnimation(0, anim("move"), true);
    state_.addAnimation(0, anim("spin"), false, 0.3f);  // starts at 0.3
    state_.addAnimation(0, anim("move"), false, -0.5f); // at 0.3 + 1 - 0.5
    state_.update(0.35f);
    EXPECT_EQ(state_.getCurrent(0)->animation, anim("spin"));
    EXPECT_NEAR(state_.getCurrent(0)->time, 0.05f, 1e-5);
    state_.update(0.5f);
    EXPECT_EQ(state_.getCurrent(0)->animation, anim("move"));
    EXPECT_NEAR(state_.getCurrent(0)->time, 0.05f, 1e-5);

    AnimationState fresh;
    fresh.setAnimation(0, anim("spin"), false);
    fresh.addAnimation(0, anim("spin"), false, 0);
    fresh.addAnimation(0, anim("move"), false, 0);
    fresh.update(2.25f);
    EXPECT_EQ(fresh.getCurrent(0)->animation, anim("move"));
    EXPECT_NEAR(fresh.getCurrent(0)->time, 0.25f, 1e-5);
}

TEST_F(Playback, AddingToAnEmptyTrackStartsAfterTheDelay) {
    state_.addAnimation(0, anim("move"), false, 0.5f);
    state_.update(0.25f);
    EXPECT_NEAR(arm().x, 10, 1e-4); // not begun: first frame
    state_.update(0.5f);
    EXPECT_NEAR(arm().x, 35, 1e-3);
}

TEST_F(Playback, ClearingTracksGoesBackToTheSetupPose) {
    state_.setAnimation(0, anim("move"), true);
    state_.addAnimation(0, anim("spin"), true, 0);
    state_.update(0.5f);
    EXPECT_NEAR(arm().x, 60, 1e-3);
    state_.clearTracks();
    EXPECT_EQ(state_.getCurrent(0), nullptr);
    EXPECT_EQ(state_.getQueuedCount(0), 0u);
    EXPECT_NEAR(arm().x, 10, 1e-5);
}

TEST_F(Playback, RefusesBadTracksAndNoAnimation) {
    EXPECT_FALSE(state_.setAnimation(-1, anim("move"), true));
    EXPECT_FALSE(state_.setAnimation(AnimationState::kMaxTracks, anim("move"), true));
    EXPECT_FALSE(state_.setAnimation(0, nullptr, true));
    EXPECT_FALSE(state_.addAnimation(99, anim("move"), true, 0));
    state_.update(std::nanf(""));
    EXPECT_EQ(state_.getCurrent(0), nullptr);
}

TEST_F(Playback, HigherTracksOverrideLowerOnes) {
    state_.setAnimation(0, anim("move"), true);
    state_.setAnimation(1, anim("spin"), true);
    state_.update(0.5f);
    const Skeleton::BonePose& a = arm();
    EXPECT_NEAR(a.x, 60, 1e-3);        // only track 0 keys the position
    EXPECT_NEAR(a.scaleX, 1.5f, 1e-3); // track 1 keys the scale
}

TEST_F(Playback, CurvesAndRotationsFollowTheirKeys) {
    const struct {
        float time;
        float rotation; // degrees, modulo 360
        float scaleX;   // bezier (0.25, 0, 0.75, 1): slow, fast, slow
        float tipAlpha; // bezier (0.5, 0, 0.5, 1) from 1 to 0
    } cases[] = {
        {0.0f, 350, 1.0f, 1.0f},
        {0.25f, 0, 1.182f, 0.894f}, // 350 → 10 the short way, through 360
        {0.5f, 10, 1.5f, 0.5f},
        {0.75f, 10, 1.818f, 0.106f}, // stepped: holds 10 until the last key
        {1.0f, 20, 2.0f, 0.0f},
    };
    for (const auto& c : cases) {
        state_.setAnimation(0, anim("spin"), false);
        state_.update(c.time);
        const Skeleton::BonePose& a = arm();
        EXPECT_NEAR(std::remainder(a.rotation - c.rotation, 360.0f), 0, 1e-3) << c.time;
        EXPECT_NEAR(a.scaleX, c.scaleX, 2e-3) << c.time;
        EXPECT_NEAR(skeleton_->getSlots()[1].color[3], c.tipAlpha, 2e-3) << c.time;
    }
}

TEST_F(Playback, AttachmentKeysSwitchWhatASlotShows) {
    const struct {
        float time;
        const char* attachment; // null: none
    } cases[] = {{0.1f, "dot"}, {0.25f, "dot2"}, {0.5f, "dot2"}, {0.8f, nullptr}};
    for (const auto& c : cases) {
        state_.setAnimation(0, anim("spin"), false);
        state_.update(c.time);
        const RegionAttachment* a = tipAttachment();
        if (c.attachment) {
            ASSERT_TRUE(a) << c.time;
            EXPECT_EQ(a->name, c.attachment);
        } else {
            EXPECT_EQ(a, nullptr) << c.time;
        }
    }
}

// A pose is a function of the time alone: however the times come (small
// steps forward, back, jumps, exactly on keys, before the first, wrapping),
// a skeleton posed again and again matches one posed once from a fresh copy
// of the data (which also reads its setup slots afresh).
TEST_F(Playback, PosesDependOnTheTimeAloneNotOnTheTimesBefore) {
    const float times[] = {0.0f, 0.01f, 0.02f, 0.25f, 0.2499f, 0.26f, 0.5f, 0.75f, 0.7501f,
                           1.0f, 0.99f, 0.1f,  0.9f,  0.5f,    0.49f, 1.7f, 2.3f,  0.0f};
    for (const char* name : {"spin", "move"}) {
        for (bool loop : {false, true}) {
            for (float t : times) {
                state_.setAnimation(0, anim(name), loop);
                state_.update(t);
                state_.apply(*skeleton_);

                auto freshData = skeleton_test::makeData();
                ASSERT_TRUE(freshData);
                // Its look-ups start from each timeline's last key, which only
                // answers times past it: the others are searched.
                for (Animation& a : freshData->animations) {
                    for (CurveTimeline& line : a.curves) {
                        line.hint.index = static_cast<int>(line.keys.size()) - 1;
                    }
                    for (AttachmentTimeline& line : a.attachments) {
                        line.hint.index = static_cast<int>(line.keys.size()) - 1;
                    }
                }
                Skeleton fresh(*freshData);
                AnimationState freshState;
                freshState.setAnimation(0, freshData->findAnimation(name), loop);
                freshState.update(t);
                freshState.apply(fresh);

                const auto& bones = skeleton_->getBones();
                const auto& want = fresh.getBones();
                ASSERT_EQ(bones.size(), want.size());
                for (size_t b = 0; b < bones.size(); ++b) {
                    EXPECT_EQ(bones[b].x, want[b].x) << name << " " << t;
                    EXPECT_EQ(bones[b].y, want[b].y) << name << " " << t;
                    EXPECT_EQ(bones[b].rotation, want[b].rotation) << name << " " << t;
                    EXPECT_EQ(bones[b].scaleX, want[b].scaleX) << name << " " << t;
                    EXPECT_EQ(bones[b].scaleY, want[b].scaleY) << name << " " << t;
                }
                const auto& slots = skeleton_->getSlots();
                const auto& wantSlots = fresh.getSlots();
                ASSERT_EQ(slots.size(), wantSlots.size());
                for (size_t k = 0; k < slots.size(); ++k) {
                    for (int c = 0; c < 4; ++c) {
                        EXPECT_EQ(slots[k].color[c], wantSlots[k].color[c]) << name << " " << t;
                    }
                    const RegionAttachment* a = slots[k].attachment;
                    const RegionAttachment* w = wantSlots[k].attachment;
                    EXPECT_EQ(a ? a->name : "", w ? w->name : "") << name << " " << t;
                }
            }
        }
    }
}

TEST_F(Playback, WorldTransformsChainThroughParents) {
    state_.setAnimation(0, anim("spin"), false);
    state_.update(0.5f); // the arm turned by 10°, scaled 1.5 × 2
    state_.apply(*skeleton_);
    const AffineTransform& hand = skeleton_->getBones()[2].world;
    const float r = 10 * 3.14159265f / 180;
    // The hand sits 10 along the arm's turned and scaled x axis.
    EXPECT_NEAR(hand.tx, 10 + 10 * 1.5f * std::cos(r), 1e-3);
    EXPECT_NEAR(hand.ty, 10 * 1.5f * std::sin(r), 1e-3);
}

} // namespace

// A bezier's answer is the plain bisection's to the bit, for the curve
// shape the game's skeletons use and others, at fractions all over 0..1 and
// for more shapes than are given tables of their own.
namespace {

float plainBezier(float s, float a, float b) {
    float r = 1 - s;
    return 3 * r * r * s * a + 3 * r * s * s * b + s * s * s;
}

// The bisection worked out in full, every level evaluated.
float plainBisection(const Curve& c, float t) {
    float lo = 0, hi = 1;
    for (int i = 0; i < 24; ++i) {
        float mid = (lo + hi) * 0.5f;
        if (plainBezier(mid, c.cx1, c.cx2) < t) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return plainBezier((lo + hi) * 0.5f, c.cy1, c.cy2);
}

} // namespace

// Fractions on and next to every table step, and between them, for the
// game's shape, shapes flat at an end (many steps share one value there),
// and controls outside 0..1 whose x dips before it rises; one by one and
// all together; 0 of either sign and not a number as well.
TEST(CurveAnswers, MatchThePlainBisectionAtEveryTableStep) {
    const std::vector<Curve> shapes = {{Curve::Kind::Bezier, 0.25f, 0.0f, 0.75f, 1.0f},
                                       {Curve::Kind::Bezier, 0.0f, 0.2f, 0.0f, 0.9f},
                                       {Curve::Kind::Bezier, 1.0f, 0.1f, 1.0f, 0.6f},
                                       {Curve::Kind::Bezier, 1.5f, 0.3f, -0.5f, 0.7f},
                                       {Curve::Kind::Bezier, -0.0001f, 0.4f, 0.5f, 0.5f}};
    std::vector<float> fractions = {0.0f, -0.0f, 1.0f, std::nanf("")};
    for (int k = 0; k <= 4096; ++k) {
        const float step = float(k) / 4096.0f;
        fractions.push_back(step);
        fractions.push_back(std::nextafter(step, 0.0f));
        fractions.push_back(std::nextafter(step, 1.0f));
        fractions.push_back(step + 0.37f / 4096.0f);
    }
    for (const Curve& c : shapes) {
        std::vector<const Curve*> asked(fractions.size(), &c);
        std::vector<float> together(fractions.size());
        Curve::applyAll(asked.data(), fractions.data(), together.data(), fractions.size());
        for (size_t k = 0; k < fractions.size(); ++k) {
            const float t = std::clamp(fractions[k], 0.0f, 1.0f);
            const float plain = plainBisection(c, t);
            const float alone = c.apply(fractions[k]);
            ASSERT_TRUE(alone == plain || (std::isnan(alone) && std::isnan(plain)))
                << c.cx1 << " " << c.cx2 << " at " << fractions[k];
            ASSERT_TRUE(together[k] == plain || (std::isnan(together[k]) && std::isnan(plain)))
                << c.cx1 << " " << c.cx2 << " at " << fractions[k] << ", together";
        }
    }
}

TEST(CurveAnswers, MatchThePlainBisectionToTheBit) {
    auto plain = [](const Curve& c, float t) { return plainBisection(c, t); };
    std::vector<Curve> shapes = {{Curve::Kind::Bezier, 0.25f, 0.0f, 0.75f, 1.0f},
                                 {Curve::Kind::Bezier, 0.0f, 0.0f, 1.0f, 1.0f},
                                 {Curve::Kind::Bezier, 1.0f, 0.3f, 0.0f, 0.7f}};
    for (int n = 0; n < 24; ++n) {
        shapes.push_back(
            {Curve::Kind::Bezier, 0.04f * float(n), 0.1f, 1.0f - 0.03f * float(n), 0.9f});
    }
    for (const Curve& c : shapes) {
        for (int k = 0; k <= 1000; ++k) {
            const float t = float(k) / 1000.0f;
            ASSERT_EQ(c.apply(t), plain(c, t)) << c.cx1 << " " << c.cx2 << " at " << t;
        }
        ASSERT_EQ(c.apply(0.3333333f), plain(c, 0.3333333f));
    }
}

// Curves asked again at the fraction they were just asked at (skeletons
// posed in step), in turn with others at that same fraction, or changed in
// place between two questions, still answer as the plain bisection does.
TEST(CurveAnswers, RepeatedAndInterleavedQuestionsKeepThePlainAnswer) {
    std::vector<Curve> curves;
    for (int n = 0; n < 150; ++n) { // more curves than remembered answers
        curves.push_back(
            {Curve::Kind::Bezier, 0.005f * float(n), 0.2f, 1.0f - 0.004f * float(n), 0.8f});
    }
    for (float t : {0.0f, -0.0f, 0.25f, 0.6180339f, 1.0f}) {
        for (int round = 0; round < 3; ++round) {
            for (const Curve& c : curves) {
                ASSERT_EQ(c.apply(t), plainBisection(c, std::clamp(t, 0.0f, 1.0f)))
                    << c.cx1 << " at " << t << ", round " << round;
            }
        }
    }
    Curve changing{Curve::Kind::Bezier, 0.25f, 0.0f, 0.75f, 1.0f};
    const float before = changing.apply(0.4f);
    ASSERT_EQ(before, plainBisection(changing, 0.4f));
    changing.cy2 = 0.5f;
    EXPECT_EQ(changing.apply(0.4f), plainBisection(changing, 0.4f));
    EXPECT_NE(changing.apply(0.4f), before);
    changing.cx1 = 0.9f;
    EXPECT_EQ(changing.apply(0.4f), plainBisection(changing, 0.4f));
}

// Answers worked out all together (beziers in lockstep groups of four) are
// each curve's own answer: mixed kinds, shapes with and without tables of
// their own, clamped fractions and counts that leave a group part-filled.
TEST(CurveAnswers, AllTogetherAnswerAsEachAlone) {
    std::vector<Curve> curves;
    for (int n = 0; n < 23; ++n) {
        Curve c{Curve::Kind::Bezier, 0.03f * float(n), 0.1f, 1.0f - 0.02f * float(n), 0.95f};
        if (n % 5 == 1) {
            c.kind = Curve::Kind::Linear;
        } else if (n % 7 == 2) {
            c.kind = Curve::Kind::Stepped;
        }
        curves.push_back(c);
    }
    for (size_t count : {size_t(0), size_t(1), size_t(3), size_t(4), size_t(9), curves.size()}) {
        for (float base : {0.0f, 0.137f, 0.5f, 0.999f}) {
            std::vector<const Curve*> asked;
            std::vector<float> t;
            for (size_t k = 0; k < count; ++k) {
                asked.push_back(&curves[k]);
                // Spread out, with some below 0 and above 1.
                t.push_back(base + 0.31f * float(k % 4) - 0.2f);
            }
            std::vector<float> together(count, -7.0f);
            Curve::applyAll(asked.data(), t.data(), together.data(), count);
            for (size_t k = 0; k < count; ++k) {
                const Curve& c = curves[k];
                const float clamped = std::clamp(t[k], 0.0f, 1.0f);
                const float alone =
                    c.kind == Curve::Kind::Bezier ? plainBisection(c, clamped) : c.apply(t[k]);
                ASSERT_EQ(together[k], alone) << "curve " << k << " of " << count << " at " << t[k];
            }
        }
    }
}
