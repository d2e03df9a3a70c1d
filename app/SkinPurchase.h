// Buying a ball skin with coins, written so that no moment of it can cost
// the player.
//
// A purchase touches two files: the ownership goes to the shop data file
// "qorvex00" (through ShopManager) and the balance to the key-value storage
// ("coins", through Game::addCoins). Each write replaces its file atomically,
// but nothing makes the pair atomic, so the order decides what a kill
// between them leaves behind. The ownership is written first: a kill after
// it leaves the skin owned and the coins untouched (the player is ahead by
// one price, never behind), a kill before it leaves nothing changed. The
// selection ("pball") is written last; a kill before it leaves the new skin
// owned and paid for but the old one selected, which the next tap mends.
// Everything is on disk when buy() returns, before the next frame.
//
// The step hook runs after each write; tests end the process there to show
// what a kill at that moment leaves. Main thread only.
#pragma once

#include "progress/Shop.h"

#include <functional>

namespace plinkzar {

class SkinPurchase {
public:
    /// The writes of a purchase, in the order they are made.
    enum class Step {
        OwnershipWritten, ///< "qorvex00" lists the skin
        CoinsWritten,     ///< the price is taken from "coins"
        SelectionWritten, ///< "pball" holds the skin (the manager's delegate heard of it)
    };

    /// When the stored balance pays the price: makes id owned, takes the
    /// price and selects id, in that order, and returns true. Otherwise
    /// changes nothing and returns false.
    static bool buy(SHOP_ITEM id);

    /// Whether the stored balance pays for a skin.
    static bool canAfford();

    /// Called after each write of a purchase (empty: nothing). For tests.
    static void setStepHook(std::function<void(Step)> hook);
};

} // namespace plinkzar
