// The files the game reads from its assets tree, as the game uses them:
// every picture with the way its size classes scale, whether the game tints
// it, and the largest size it shows at on screen, from the screens' layouts.
// Written from the game's side, not from the asset build, so that a picture
// the build forgets or sizes wrongly shows up as a failure.
#pragma once

#include <array>
#include <ostream>
#include <string_view>

namespace assets_test {

/// How a picture's size classes relate to its HDR size.
enum class Scaling {
    /// Same size in points in every class: HD is 960/1536, SD 400/1536.
    Points,
    /// Tiles: the shape cache reads their outlines with a factor of 1, 2 and
    /// 4 for HDR, HD and SD, so their pictures are 1, 1/2 and 1/4 of HDR.
    Physics,
};

/// Which side of a picture the game sizes on screen.
enum class Side { Width, Height };

struct PictureUse {
    std::string_view path; // relative to a size-class folder
    Scaling scaling;
    bool tinted;         // the game colours it, so it must be white or light grey
    float shownFraction; // largest on-screen size, as a fraction of the screen width
    Side side;           // the side that shownFraction measures
};

/// Test output names a picture by its path.
inline void PrintTo(const PictureUse& use, std::ostream* out) {
    *out << use.path;
}

/// Size classes, with the widest screen each one serves, in pixels (HDR
/// pictures are drawn for a 1536-pixel-wide screen).
struct SizeClass {
    std::string_view folder;
    int widestScreen;
    int physicsDivisor; // HDR size / this class's size, for Scaling::Physics
};
inline constexpr std::array<SizeClass, 3> kSizeClasses{{
    {"SD", 320, 4},
    {"HD", 768, 2},
    {"HDR", 1536, 1},
}};

// Sizes on screen, with the field about as wide as the screen and a screen
// at most 2.2 times as high as wide: ball 0.04, tile 0.9 / 7, round buttons
// 0.125, wide buttons 0.5 of the width; the pause button 0.035 and the
// tutorial 0.6 x 1.77 of the height.
inline constexpr std::array<PictureUse, 55> kPictures{{
    {"circle_0.png", Scaling::Points, true, 0.045f, Side::Width},
    {"circle_big.png", Scaling::Points, true, 0.45f, Side::Width},
    {"ball_stroke.png", Scaling::Points, false, 0.074f, Side::Width},
    {"line_0.png", Scaling::Points, true, 1.0f, Side::Width},
    {"tail_25opacity.png", Scaling::Points, true, 0.04f, Side::Width},
    {"tail_50opacity.png", Scaling::Points, true, 0.04f, Side::Width},
    {"shapes/square.png", Scaling::Physics, true, 0.1286f, Side::Width},
    {"shapes/triangle.png", Scaling::Physics, true, 0.1286f, Side::Width},
    {"coins/coin.png", Scaling::Points, true, 0.1f, Side::Width},
    {"coins/x_sign.png", Scaling::Points, true, 0.027f, Side::Height},
    {"powerups/freeze.png", Scaling::Points, false, 1.0f, Side::Width},
    {"powerups/icon_freeze2.png", Scaling::Points, false, 0.06f, Side::Width},
    {"powerups/icon_multiple2.png", Scaling::Points, false, 0.06f, Side::Width},
    {"powerups/icon_fireball.png", Scaling::Points, false, 0.06f, Side::Width},
    {"skins/balls/ball_0.png", Scaling::Points, true, 0.055f, Side::Width},
    {"skins/balls/ball_ghost.png", Scaling::Points, false, 0.055f, Side::Width},
    {"skins/balls/ball_heart.png", Scaling::Points, false, 0.055f, Side::Width},
    {"skins/balls/ball_moon.png", Scaling::Points, false, 0.055f, Side::Width},
    {"skins/balls/ball_smile.png", Scaling::Points, false, 0.055f, Side::Width},
    {"skins/balls/ball_star.png", Scaling::Points, false, 0.055f, Side::Width},
    {"skins/balls/ball_sun.png", Scaling::Points, false, 0.055f, Side::Width},
    {"skins/balls/ball_basketball.png", Scaling::Points, false, 0.055f, Side::Width},
    {"skins/balls/ball_cat.png", Scaling::Points, false, 0.055f, Side::Width},
    {"buttons/back.png", Scaling::Points, true, 0.035f, Side::Width},
    {"buttons/button_video.png", Scaling::Points, false, 0.866f, Side::Width},
    {"buttons/button_video_disabled.png", Scaling::Points, false, 0.866f, Side::Width},
    {"gameover/button_chance.png", Scaling::Points, false, 0.34f, Side::Width},
    {"gameover/button_fb.png", Scaling::Points, false, 0.125f, Side::Width},
    {"gameover/button_menu.png", Scaling::Points, false, 0.5f, Side::Width},
    {"gameover/button_restart.png", Scaling::Points, false, 0.5f, Side::Width},
    {"gameover/button_share.png", Scaling::Points, false, 0.125f, Side::Width},
    {"gameover/button_twitter.png", Scaling::Points, false, 0.125f, Side::Width},
    {"gameover/button_video.png", Scaling::Points, false, 0.225f, Side::Width},
    {"gameover/continue_bar.png", Scaling::Points, false, 0.374f, Side::Width},
    {"gameover/crown.png", Scaling::Points, true, 0.12f, Side::Width},
    {"menu/btn_play.png", Scaling::Points, false, 0.5f, Side::Width},
    {"menu/btn_sharepng.png", Scaling::Points, false, 0.5f, Side::Width},
    {"menu/button_customize.png", Scaling::Points, false, 0.125f, Side::Width},
    {"menu/button_leaderboards.png", Scaling::Points, false, 0.125f, Side::Width},
    {"menu/button_rate.png", Scaling::Points, false, 0.125f, Side::Width},
    {"menu/button_small_circle_filled.png", Scaling::Points, false, 0.125f, Side::Width},
    {"menu/button_sound_off.png", Scaling::Points, false, 0.125f, Side::Width},
    {"menu/button_sound_on.png", Scaling::Points, false, 0.125f, Side::Width},
    {"menu/button_tutorial.png", Scaling::Points, false, 0.08f, Side::Width},
    {"menu/logo.png", Scaling::Points, false, 0.5f, Side::Width},
    {"pause/button_continue.png", Scaling::Points, false, 0.5f, Side::Width},
    {"pause/button_main_menu.png", Scaling::Points, false, 0.5f, Side::Width},
    {"pause/button_pause.png", Scaling::Points, false, 0.077f, Side::Height},
    {"shop/frame_not_selected.png", Scaling::Points, false, 0.2475f, Side::Width},
    {"shop/locked_frame.png", Scaling::Points, false, 0.2475f, Side::Width},
    {"shop/scroll_line.png", Scaling::Points, true, 0.866f, Side::Width},
    {"shop/selected_frame.png", Scaling::Points, true, 0.2475f, Side::Width},
    {"tutorial/tutorial.png", Scaling::Points, false, 1.062f, Side::Height},
    {"tutorial/button_got_it.png", Scaling::Points, false, 0.5f, Side::Width},
    {"share/share_image.jpg", Scaling::Points, false, 1.0f, Side::Width},
}};

/// Files the game reads from the root of the tree.
inline constexpr std::string_view kFontFile = "fonts/GIDOLE-REGULAR.OTF";
inline constexpr std::string_view kFontLicenceFile = "fonts/OFL.txt";
inline constexpr std::string_view kShapesFile = "physics/shapes.plist";

} // namespace assets_test
