/*
 * Keeps ranked score lists in memory and mirrors them to one JSON file. The constructor loads the
 * file once; after that reads are answered from the map, and an accepted score makes save() write
 * out the whole map again. Loading and submitting both leave a board sorted from best to worst,
 * without equal scores and no longer than kKept, and submit() relies on that order to find the
 * lowest score and the place for a new one.
 */
#include "platform/desktop/LocalLeaderboard.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <utility>

namespace plinkzar::platform::desktop {

LocalLeaderboard::LocalLeaderboard(std::string path) : path_(std::move(path)) {
    load();
}

bool LocalLeaderboard::submit(const std::string& leaderboard, long score, const std::string& time) {
    std::vector<Entry>& board = boards_[leaderboard];
    bool known = std::any_of(board.begin(), board.end(),
                             [score](const Entry& e) { return e.score == score; });
    // The size test comes first, so back() is reached only on a full board, where it is the lowest
    // kept score. With ten scores ending in 40, a 40 or a 35 is refused and a new 45 gets in.
    if (known || (board.size() >= kKept && score <= board.back().score)) {
        return false;
    }
    // Inserting before the first lower score keeps the order without a sort; when none is lower,
    // the score goes at the end. 60 lands between 70 and 50.
    auto at = std::find_if(board.begin(), board.end(),
                           [score](const Entry& e) { return e.score < score; });
    board.insert(at, Entry{score, time});
    if (board.size() > kKept) {
        board.resize(kKept);
    }
    save();
    return true;
}

std::vector<LocalLeaderboard::Entry>
LocalLeaderboard::entries(const std::string& leaderboard) const {
    auto it = boards_.find(leaderboard);
    return it != boards_.end() ? it->second : std::vector<Entry>{};
}

void LocalLeaderboard::load() {
    std::string text = engine::FileUtils::getInstance().getStringFromFile(path_);
    if (text.empty()) {
        return;
    }
    rapidjson::Document doc;
    if (!engine::JsonText::parse(text, doc).empty() || !doc.IsObject()) {
        engine::log("LocalLeaderboard: %s is damaged; starting empty", path_.c_str());
        return;
    }
    for (auto board = doc.MemberBegin(); board != doc.MemberEnd(); ++board) {
        if (!board->value.IsArray()) {
            continue;
        }
        std::vector<Entry>& entries = boards_[board->name.GetString()];
        for (const auto& item : board->value.GetArray()) {
            // An item without an integer score is skipped alone, so the rest of its board still
            // loads; a missing time only leaves the time empty.
            if (!item.IsObject() || !item.HasMember("score") || !item["score"].IsInt64()) {
                continue;
            }
            Entry e;
            e.score = static_cast<long>(item["score"].GetInt64());
            if (item.HasMember("time") && item["time"].IsString()) {
                e.time = item["time"].GetString();
            }
            entries.push_back(std::move(e));
        }
        // Whatever the file says, keep the invariant: best first, distinct, ten.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.score > b.score; });
        // unique drops only neighbouring duplicates, so it needs the sort before it. As that sort
        // is stable, the entry listed first in the file keeps its time: scores 50, 70, 50 become
        // 70, 50, 50 and then 70, 50.
        entries.erase(
            std::unique(entries.begin(), entries.end(),
                        [](const Entry& a, const Entry& b) { return a.score == b.score; }),
            entries.end());
        if (entries.size() > kKept) {
            entries.resize(kKept);
        }
    }
}

bool LocalLeaderboard::save() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [name, entries] : boards_) {
        writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
        writer.StartArray();
        for (const Entry& e : entries) {
            writer.StartObject();
            writer.Key("score");
            writer.Int64(e.score);
            writer.Key("time");
            writer.String(e.time.c_str(), static_cast<rapidjson::SizeType>(e.time.size()));
            writer.EndObject();
        }
        writer.EndArray();
    }
    writer.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    text += "\n";
    if (!engine::FileUtils::getInstance().writeStringToFileAtomically(text, path_)) {
        engine::log("LocalLeaderboard: cannot write %s", path_.c_str());
        return false;
    }
    return true;
}

} // namespace plinkzar::platform::desktop
