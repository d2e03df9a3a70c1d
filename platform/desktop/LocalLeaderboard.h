// The desktop games service's leaderboards: for each leaderboard id, the
// ten best distinct scores with the time each was first submitted, kept in
// one JSON file in the writable folder.
//
// The game submits its best score at every game over, so the same score
// arrives again and again; it is kept once. The file is rewritten
// atomically on every change; a missing or damaged file reads as empty
// leaderboards (and is replaced at the next change), so a bad file never
// stops the game.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace plinkzar::platform::desktop {

class LocalLeaderboard {
public:
    static constexpr size_t kKept = 10;

    struct Entry {
        long score = 0;
        std::string time; ///< UTC, "YYYY-MM-DDTHH:MM:SSZ"
        bool operator==(const Entry&) const = default;
    };

    /// path: the file (read now, written on every change).
    explicit LocalLeaderboard(std::string path);

    /// Adds the score if it is among the best; returns true if the
    /// leaderboard changed (and was saved).
    bool submit(const std::string& leaderboard, long score, const std::string& time);
    /// Best first.
    std::vector<Entry> entries(const std::string& leaderboard) const;
    const std::string& getPath() const { return path_; }

private:
    void load();
    bool save() const;

    std::string path_;
    std::map<std::string, std::vector<Entry>> boards_;
};

} // namespace plinkzar::platform::desktop
