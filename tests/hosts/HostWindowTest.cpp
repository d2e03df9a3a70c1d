#include "HostWindow.h"

#include "engine/input/EventListener.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <vector>

using desktop::HostWindow;
using TouchPhase = desktop::HostEngine::TouchPhase;

namespace {

struct FitCase {
    const char* name;
    int outW, outH;
    float x, y; // a point of the window, top-left origin
    std::optional<engine::Vec2> frame;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class FrameFit : public ::testing::TestWithParam<FitCase> {};

// A 540 x 960 frame in windows of every shape: scaled to fit, centred, the
// rest bars; window points map back to frame points (origin bottom-left).
TEST_P(FrameFit, MapsWindowPointsBackToTheFrame) {
    const FitCase& c = GetParam();
    const HostWindow::Fit fit = HostWindow::fitFrame(540, 960, c.outW, c.outH);
    auto p = HostWindow::framePoint(fit, 540, 960, c.x, c.y, false);
    ASSERT_EQ(p.has_value(), c.frame.has_value());
    if (p) {
        EXPECT_NEAR(p->x, c.frame->x, 0.01f);
        EXPECT_NEAR(p->y, c.frame->y, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FrameFit,
    ::testing::Values(FitCase{"same_size_top_left", 540, 960, 0, 0, engine::Vec2(0, 960)},
                      FitCase{"same_size_centre", 540, 960, 270, 480, engine::Vec2(270, 480)},
                      // Half the size: every window point is two frame points.
                      FitCase{"half_size", 270, 480, 100, 400, engine::Vec2(200, 160)},
                      // Wide: 1920 x 960 shows the frame at scale 1 between bars 690 wide.
                      FitCase{"wide_left_bar", 1920, 960, 300, 480, std::nullopt},
                      FitCase{"wide_right_bar", 1920, 960, 1300, 480, std::nullopt},
                      FitCase{"wide_inside", 1920, 960, 700, 10, engine::Vec2(10, 950)},
                      // Tall: 540 x 1200 puts bars of 120 above and below.
                      FitCase{"tall_top_bar", 540, 1200, 270, 60, std::nullopt},
                      FitCase{"tall_inside", 540, 1200, 270, 1079, engine::Vec2(270, 1)},
                      FitCase{"tall_bottom_bar", 540, 1200, 270, 1150, std::nullopt},
                      // Full screen 2560 x 1440: scale 1.5, bars of 875 at the sides.
                      FitCase{"full_screen", 2560, 1440, 875 + 405, 720, engine::Vec2(270, 480)}));

TEST(FrameFit, ADragThatLeavesTheFrameHoldsAtItsEdge) {
    const HostWindow::Fit fit = HostWindow::fitFrame(540, 960, 1920, 960);
    auto p = HostWindow::framePoint(fit, 540, 960, 100, -50, true);
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, 0);
    EXPECT_FLOAT_EQ(p->y, 960);
}

// The window on SDL's dummy driver, fed events as SDL delivers them.
class HostWindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1); // asked for by name: a window that shows nothing
        std::string error;
        ASSERT_TRUE(window_.open(540, 960, {}, false, error)) << error;
        handlers_.touch = [this](TouchPhase phase, engine::Vec2 p) {
            touches_.push_back({phase, p});
        };
        handlers_.key = [this](int code, bool pressed) { keys_.push_back({code, pressed}); };
        handlers_.background = [this] { ++backgrounds_; };
        handlers_.foreground = [this] { ++foregrounds_; };
        handlers_.focusLost = [this] { ++focusLosses_; };
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        window_.handle(e, handlers_);
    }
    void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        window_.handle(e, handlers_);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        window_.handle(e, handlers_);
    }

    struct TouchSeen {
        TouchPhase phase;
        engine::Vec2 at;
    };
    HostWindow window_;
    HostWindow::Handlers handlers_;
    std::vector<TouchSeen> touches_;
    std::vector<std::pair<int, bool>> keys_;
    int backgrounds_ = 0, foregrounds_ = 0, focusLosses_ = 0;
};

TEST_F(HostWindowEvents, MouseInAResizedWindowReachesTheFramePointsItCovers) {
    SDL_SetWindowSize(window_.getWindow(), 1080, 960); // bars of 270 at the sides
    mouse(SDL_MOUSEBUTTONDOWN, 100, 480);              // on a bar: no touch
    mouse(SDL_MOUSEMOTION, 300, 480);
    mouse(SDL_MOUSEBUTTONUP, 300, 480);
    EXPECT_TRUE(touches_.empty());

    mouse(SDL_MOUSEBUTTONDOWN, 270 + 54, 96);
    mouse(SDL_MOUSEMOTION, 1000, 96); // dragged over the right bar
    mouse(SDL_MOUSEBUTTONUP, 1000, 96);
    ASSERT_EQ(touches_.size(), 3u);
    EXPECT_EQ(touches_[0].phase, TouchPhase::Down);
    EXPECT_FLOAT_EQ(touches_[0].at.x, 54);
    EXPECT_FLOAT_EQ(touches_[0].at.y, 960 - 96);
    EXPECT_FLOAT_EQ(touches_[1].at.x, 540);
    EXPECT_EQ(touches_[2].phase, TouchPhase::Up);
}

TEST_F(HostWindowEvents, KeysAreTheBackKeyAndTheShortcuts) {
    using Keys = engine::EventListenerKeyboard;
    key(SDL_KEYDOWN, SDLK_ESCAPE); // the back key counts on release
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYUP, SDLK_SPACE);
    key(SDL_KEYDOWN, SDLK_p);
    key(SDL_KEYDOWN, SDLK_m);
    key(SDL_KEYDOWN, SDLK_q); // no shortcut
    const std::vector<std::pair<int, bool>> expected = {
        {Keys::kKeyBack, false},  {Keys::kKeyBack, false}, {Keys::kKeySpace, true},
        {Keys::kKeySpace, false}, {Keys::kKeyP, true},     {Keys::kKeyM, true}};
    EXPECT_EQ(keys_, expected);
}

TEST_F(HostWindowEvents, MinimiseIsTheBackgroundAndFocusLossIsSaid) {
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(backgrounds_, 1);
    EXPECT_EQ(foregrounds_, 1);
    EXPECT_EQ(focusLosses_, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(window_.handle(quit, handlers_));
}

} // namespace
