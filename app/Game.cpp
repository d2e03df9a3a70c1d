/*
 * Reads and writes progress directly in the key-value store, so each call sees the current values,
 * and builds the share text and store link from them.
 */
#include "app/Game.h"

#include "engine/director/Application.h"
#include "progress/KVUserDefault.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#ifndef PLINKZAR_STORE_LINK
#error "PLINKZAR_STORE_LINK must be defined by the build"
#endif

namespace plinkzar {

std::shared_ptr<Game> Game::getInstance() {
    // The constructor is protected, which rules out make_shared, hence the plain new.
    static std::shared_ptr<Game> instance(new Game());
    return instance;
}

Game::~Game() = default;

int Game::getSession() {
    return KVUserDefault::getInstance()->getIntegerForKey(kSessionKey, 0);
}

std::string Game::getScoreKey(int index) {
    // The longest key is "score_" plus 11 characters for the smallest int, 18 bytes with the
    // terminator.
    char key[32];
    std::snprintf(key, sizeof key, "score_%i", index);
    return key;
}

int Game::getScore(int index) {
    return KVUserDefault::getInstance()->getIntegerForKey(getScoreKey(index).c_str(), 0);
}

void Game::addCoins(int delta) {
    auto store = KVUserDefault::getInstance();
    // Summed in long long so that a full balance plus a reward cannot overflow before the clamp. A
    // balance of 30 with delta -50 ends at 0.
    long long coins = static_cast<long long>(store->getIntegerForKey(kCoinsKey, 0)) + delta;
    coins = std::clamp<long long>(coins, 0, INT_MAX);
    store->setIntegerForKey(kCoinsKey, static_cast<int>(coins));
}

std::string Game::getStoreLink() {
    return PLINKZAR_STORE_LINK;
}

bool Game::openStorePage() {
    return engine::Application::getInstance().openURL(getStoreLink());
}

std::string Game::getShareText() {
    char text[512];
    // snprintf cuts a text longer than 511 characters and still terminates it.
    std::snprintf(text, sizeof text, "I've just scored %i in %s game! %s Can you beat me?",
                  getScore(0), kHashtag, getStoreLink().c_str());
    return text;
}

} // namespace plinkzar
