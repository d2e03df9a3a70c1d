/*
 * Carries calls out to one installed plug-in and reports back in to one listener. Both sit in a
 * single process-wide state; either may be null, and the call or report then ends at its trace.
 * Tracing comes before forwarding, so if a plug-in reports from inside a call, the trace shows the
 * call first. Connection queries are the exception and leave no trace.
 */
#include "platform/GamesService.h"

#include "engine/core/Trace.h"

#include <utility>

namespace plinkzar::platform {

namespace {

struct State {
    std::shared_ptr<GamesServicePlugin> plugin;
    // Not owned: it must be cleared or replaced before the listener is destroyed, or the next
    // report calls through a dangling pointer.
    GamesServiceListener* listener = nullptr;
};

State& state() {
    static State* s = new State();
    return *s;
}

void traceCall(const char* call, const std::string& args = "[]") {
    engine::Trace::event("games_service", {{"call", call}, {"args", args}});
}

void traceReport(const char* report, const std::string& args) {
    engine::Trace::event("games_service_report", {{"report", report}, {"args", args}});
}

} // namespace

void GamesService::install(std::shared_ptr<GamesServicePlugin> plugin) {
    state().plugin = std::move(plugin);
}

std::shared_ptr<GamesServicePlugin> GamesService::getPlugin() {
    return state().plugin;
}

void GamesService::setListener(GamesServiceListener* listener) {
    state().listener = listener;
}

GamesServiceListener* GamesService::getListener() {
    return state().listener;
}

void GamesService::initialise() {
    traceCall("initialise");
    if (auto p = state().plugin) {
        p->start();
    }
}

void GamesService::signIn() {
    traceCall("sign_in");
    if (auto p = state().plugin) {
        p->signIn();
    }
}

void GamesService::showAllLeaderboards() {
    traceCall("show_all_leaderboards");
    if (auto p = state().plugin) {
        p->showAllLeaderboards();
    }
}

void GamesService::submitScore(const std::string& leaderboard, long score) {
    // The array is joined by hand as text: the name goes through jsonQuote because a bare string
    // would not be valid JSON, while the number can go in as it is.
    traceCall("submit_score",
              "[" + engine::jsonQuote(leaderboard) + "," + std::to_string(score) + "]");
    if (auto p = state().plugin) {
        p->submitScore(leaderboard, score);
    }
}

bool GamesService::isConnected() {
    auto p = state().plugin;
    // Without a plug-in the answer is false.
    return p && p->isConnected();
}

void GamesService::reportConnectionStatus(int status) {
    traceReport("connection_status", "[" + std::to_string(status) + "]");
    if (GamesServiceListener* l = state().listener) {
        l->onConnectionStatusChanged(status);
    }
}

void GamesService::reportScoreSubmitted(const std::string& leaderboard, long score, bool accepted) {
    // The flag is spelled out because std::to_string(true) would give 1, not a JSON boolean.
    traceReport("score_submitted", "[" + engine::jsonQuote(leaderboard) + "," +
                                       std::to_string(score) + "," + (accepted ? "true" : "false") +
                                       "]");
    if (GamesServiceListener* l = state().listener) {
        l->onScoreSubmitted(leaderboard, score, accepted);
    }
}

void GamesService::reportAchievementUnlocked(const std::string& achievement) {
    traceReport("achievement_unlocked", "[" + engine::jsonQuote(achievement) + "]");
    if (GamesServiceListener* l = state().listener) {
        l->onAchievementUnlocked(achievement);
    }
}

} // namespace plinkzar::platform
