// The game scene's end of a round: the best score, the game-over screen with
// its continue offer, the leaderboard and analytics, the rewarded videos and
// what their outcomes do, and the coin burst of a reward.
#include "app/CoinBurst.h"
#include "app/Game.h"
#include "app/GameScene.h"
#include "app/Gameover.h"
#include "app/HudLayer.h"
#include "app/ShopLayer.h"
#include "gameplay/Gameplayb2d.h"
#include "platform/AdManager.h"
#include "platform/Analytics.h"
#include "platform/GamesService.h"
#include "progress/KVUserDefault.h"

#include "engine/actions/Actions.h"
#include "engine/core/Trace.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace plinkzar {

namespace {

/// The upper ends (exclusive) of the score buckets from 5 on, with their
/// labels; a score of 30000 or more is ">30000".
struct Bucket {
    int below;
    const char* label;
};
constexpr Bucket kBuckets[] = {
    {10, "5-10"},           {50, "10-50"},         {100, "50-100"},        {500, "100-500"},
    {1000, "500-1000"},     {2000, "1000-2000"},   {3000, "2000-3000"},    {5000, "3000-5000"},
    {7000, "5000-7000"},    {10000, "7000-10000"}, {15000, "10000-15000"}, {20000, "15000-20000"},
    {30000, "20000-30000"},
};
constexpr int kSmallestBucket = 5;

} // namespace

void GameScene::gameplay_gameover() {
    // Several tiles of a row can reach the line in one frame: one screen.
    if (gameover_ || !field_) {
        return;
    }
    int best = Game::getScore(0);
    const int score = field_->getScore();
    const bool newBest = score >= best;
    if (newBest) {
        KVUserDefault::getInstance()->setIntegerForKey(Game::getScoreKey(0).c_str(), score);
        best = score;
        engine::Trace::event("new_best", {{"score", score}});
    }

    gameover_ = Gameover::create();
    if (gameover_) {
        addChild(gameover_, kGameoverZOrder);
        bind_gameover_buttons();
        gameover_->animate_enter({score, best});
    }

    bool offer = false;
    if (score > kContinueScore && !gameover_showed_continue) {
        gameover_showed_continue = true; // used up, video or not
        offer = true;
    }
    if (gameover_) {
        if (offer && platform::AdManager::getInstance()->is_available_VideoAd()) {
            gameover_->show_continue();
        } else {
            gameover_->show_all_gameover_buttons();
        }
    }
    if (hud_) {
        hud_->animate_onGameEnd(newBest);
    }
    platform::GamesService::submitScore(kLeaderboard, best);
    sendAnalitycsOnGameOver(score);
}

void GameScene::bind_gameover_buttons() {
    Gameover* g = gameover_;
    g->setRestartCallback([this] { didSelect_gameover_restart(); });
    g->setMainMenuCallback([this] { didSelect_gameover_main_menu(); });
    g->setFacebookCallback([this] { didSelect_gameover_facebook(); });
    g->setShareCallback([this] { didSelect_gameover_share(); });
    g->setLeaderboardsCallback([this] { didSelect_gameover_leaderboards(); });
    g->setRateCallback([this] { didSelect_gameover_rate(); });
    g->setVideoCallback([this] { didSelect_gameover_video(); });
    g->setContinueCallback([this] { didSelect_gameover_continue(); });
    g->setShopCallback([this] { didSelect_gameover_shop(); });
    g->setTwitterCallback([this] { didSelect_gameover_twitter(); });
    g->setBadgeRefreshCallback([this] { refresh_menu_gameover_buttons(); });
}

std::string GameScene::score_bucket_label(int score) {
    if (score < kSmallestBucket) {
        return std::to_string(score);
    }
    auto bucket = std::find_if(std::begin(kBuckets), std::end(kBuckets),
                               [score](const Bucket& b) { return score < b.below; });
    return bucket != std::end(kBuckets) ? bucket->label : ">30000";
}

void GameScene::sendAnalitycsOnGameOver(int score) {
    platform::Analytics::logEvent("GAME_OVER", "SCORE", score_bucket_label(score), 0);
}

// --- rewarded videos -----------------------------------------------------------------

void GameScene::didSelect_gameover_continue() {
    request_video(platform::WATCH_VIDEO_TYPE_CONTINUE);
}

void GameScene::didSelect_gameover_video() {
    request_video(platform::WATCH_VIDEO_TYPE_COINS);
}

void GameScene::request_video(platform::WATCH_VIDEO_TYPE type) {
    if (leaving_) {
        return;
    }
    requestedVideo_ = type;
    platform::AdManager::getInstance()->show_VideoAd(type);
}

void GameScene::ad_video_didchange_state(platform::WATCH_VIDEO_TYPE type,
                                         platform::WATCH_VIDEO_STATE state) {
    using namespace platform;
    engine::Trace::event("video",
                         {{"type", static_cast<int>(type)}, {"state", static_cast<int>(state)}});
    if (state == WATCH_VIDEO_STATE_AVAILABLE) {
        // An open shop offers its video again.
        if (shopLayer_) {
            shopLayer_->refresh_video_reward_button();
        }
        return;
    }
    if (state != WATCH_VIDEO_STATE_COMPLETED && state != WATCH_VIDEO_STATE_CANCELLED &&
        state != WATCH_VIDEO_STATE_ENDED) {
        return;
    }
    if (requestedVideo_ == WATCH_VIDEO_TYPE_NONE) {
        return; // an outcome of a video this scene never asked for
    }
    requestedVideo_ = WATCH_VIDEO_TYPE_NONE;
    const bool forCoins = type == WATCH_VIDEO_TYPE_COINS || type == WATCH_VIDEO_TYPE_SHOP;
    if (state == WATCH_VIDEO_STATE_COMPLETED && forCoins) {
        after_video_delay(&GameScene::pay_video_reward);
    } else if (state == WATCH_VIDEO_STATE_COMPLETED && type == WATCH_VIDEO_TYPE_CONTINUE) {
        after_video_delay(&GameScene::continue_after_video);
    } else if (type == WATCH_VIDEO_TYPE_CONTINUE && gameover_) {
        // Closed early, or gone without an outcome: the offer is over.
        gameover_->show_all_gameover_buttons();
    }
    AdManager::getInstance()->fetch_VideoAd(WATCH_VIDEO_TYPE_COINS);
}

void GameScene::after_video_delay(void (GameScene::*step)()) {
    // A scene on its way out is still on screen for half the fade, but the
    // next one was made (and filled its coin counter) when it was asked
    // for: from then on the outcome is dropped, as it is once the scene
    // has gone.
    runAction(engine::Sequence::create(engine::DelayTime::create(kVideoOutcomeDelay),
                                       engine::CallFunc::create([this, step] {
                                           if (!leaving_) {
                                               (this->*step)();
                                           }
                                       })));
}

void GameScene::pay_video_reward() {
    Game::addCoins(kVideoReward);
    engine::Trace::event("coins", {{"amount", kVideoReward}});
    if (hud_) {
        hud_->refresh_coins(0);
    }
    refresh_menu_gameover_buttons(); // the reward may make a skin affordable
    const engine::Size size = getContentSize();
    coins_effect(kVideoReward, {size.width * 0.5f, size.height * 0.5f});
}

void GameScene::continue_after_video() {
    if (gameover_) {
        gameover_->removeFromParent();
        gameover_ = nullptr;
    }
    if (hud_) {
        hud_->getTopBar()->setVisible(true);
        hud_->getScoreLabel()->setVisible(true);
    }
    if (field_) {
        field_->continue_gameplay();
    }
}

void GameScene::coins_effect(int amount, engine::Vec2 centre) {
    CoinBurst::play(this, amount, centre, getContainer()->getContentSize());
}

} // namespace plinkzar
