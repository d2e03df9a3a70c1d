/*
 * Reads the words of an overlay line into a Request, then lays a plinkzar::Gameover over the
 * running DevScene. Parsing and the scene check come before the screen is built or the field
 * paused, so a refused line leaves the round as it was. The field's is_paused flag carries the
 * state between the two: it is set here and cleared by the continue callback, while restart and
 * main menu replace the whole scene instead.
 */
#include "DevGameover.h"

#include "DevScene.h"

#include "app/Gameover.h"
#include "gameplay/Gameplayb2d.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

#include <cstdlib>

namespace desktop {

namespace {

// The game scene's z-order of the screen, and its fade to a fresh round.
constexpr int kGameoverZOrder = 45;
constexpr float kRestartFade = 0.35f;
constexpr int kDefaultScore = 120;

// What one overlay line asks for; the initial values stand for each argument the line leaves out.
struct Request {
    bool offer = true;
    bool badge = false;
    int score = kDefaultScore;
    int best = -1; // the score
};

// strtol stops at the first character it cannot use, so the end check refuses "12x". The upper
// bound keeps the value within an int and also catches the clamped result of an overflow. out is
// untouched on failure.
bool parseNumber(const std::string& word, int& out) {
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || value < 0 || value > 1000000000) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// Words may come in any order; only the two numbers depend on theirs. "buttons 300 badge 250"
// gives score 300 and best 250, and a third number falls through to the error.
bool parse(const std::vector<std::string>& args, Request& request) {
    int numbers = 0;
    for (const std::string& word : args) {
        int value = 0;
        if (word == "offer" || word == "buttons") {
            request.offer = word == "offer";
        } else if (word == "badge") {
            request.badge = true;
        } else if (numbers < 2 && parseNumber(word, value)) {
            (numbers++ == 0 ? request.score : request.best) = value;
        } else {
            engine::log("overlay gameover: cannot read '%s' (offer|buttons SCORE BEST badge)",
                        word.c_str());
            return false;
        }
    }
    // A negative best can only be the initial -1, since parseNumber refuses negatives; "300" alone
    // thus gives 300 for both.
    if (request.best < 0) {
        request.best = request.score;
    }
    return true;
}

// When no new scene can be made, the old one stays with the screen still up.
void freshRound() {
    if (DevScene* next = DevScene::create()) {
        engine::Director::getInstance().replaceScene(
            engine::TransitionFade::create(kRestartFade, next));
    }
}

} // namespace

bool showDevGameover(const std::vector<std::string>& args) {
    Request request;
    if (!parse(args, request)) {
        return false;
    }
    // The cast gives null both when no scene runs and when the running one is of another kind.
    auto* scene = dynamic_cast<DevScene*>(engine::Director::getInstance().getRunningScene());
    if (!scene) {
        engine::log("overlay gameover: no development scene is running");
        return false;
    }
    plinkzar::Gameover* screen = plinkzar::Gameover::create();
    if (!screen) {
        return false;
    }
    if (Gameplayb2d* field = scene->getField()) {
        field->is_paused = true;
    }
    screen->setRestartCallback(freshRound);
    screen->setMainMenuCallback(freshRound);
    screen->setContinueCallback([scene, screen] {
        if (Gameplayb2d* field = scene->getField()) {
            field->is_paused = false;
        }
        screen->removeFromParent();
    });
    if (request.badge) {
        screen->setBadgeRefreshCallback([screen] { screen->getShopBadge()->setVisible(true); });
    }
    scene->addChild(screen, kGameoverZOrder);
    screen->animate_enter({request.score, request.best});
    if (request.offer) {
        screen->show_continue();
    } else {
        screen->show_all_gameover_buttons();
    }
    return true;
}

} // namespace desktop
