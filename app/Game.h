// The per-process game state and a few operations over the stored progress:
// best score, coin balance, launch counter and the text of a score share.
//
// The instance holds what lives only as long as the process (whether the
// loading cover was shown); everything else is read from and written to the
// enciphered store at once, so nothing here can go stale.
#pragma once

#include <memory>
#include <string>

namespace plinkzar {

class Game {
public:
    static constexpr const char* kSessionKey = "Ses";
    static constexpr const char* kCoinsKey = "coins";
    static constexpr const char* kGamesServiceKey = "gplayconnected";
    static constexpr const char* kHashtag = "#Plinkzar";

    /// The single instance, created on the first call. Main thread only.
    static std::shared_ptr<Game> getInstance();
    virtual ~Game();

    /// True once the loading cover was shown in this process.
    virtual bool getDidShowLoading() const { return didShowLoading_; }
    virtual void setDidShowLoading(bool shown) { didShowLoading_ = shown; }

    /// The launch counter; 0 before the first launch ended.
    static int getSession();
    /// The stored "score_<index>"; index 0 is the best score.
    static int getScore(int index);
    /// The key of a stored score ("score_0" for index 0).
    static std::string getScoreKey(int index);
    /// Adds delta (negative for purchases) to the balance, which never goes
    /// below 0 nor wraps past the largest int.
    static void addCoins(int delta);
    /// "I've just scored <best> in #Plinkzar game! <store link> Can you beat me?"
    static std::string getShareText();
    /// The game's store page (a build setting, PLINKZAR_STORE_LINK).
    static std::string getStoreLink();
    /// Asks the platform to open the store page (the rate buttons); true
    /// when the platform took the link.
    static bool openStorePage();

protected:
    Game() = default;

private:
    bool didShowLoading_ = false;
};

} // namespace plinkzar
