/*
 * Traces each analytics event, then forwards it to the one installed plug-in, kept in a
 * process-wide slot.
 */
#include "platform/Analytics.h"

#include "engine/core/Trace.h"

#include <utility>

namespace plinkzar::platform {

namespace {
// Allocated once and never deleted, so the slot stays usable while other statics are destroyed at
// exit.
std::shared_ptr<AnalyticsPlugin>& plugin() {
    static std::shared_ptr<AnalyticsPlugin>* p = new std::shared_ptr<AnalyticsPlugin>();
    return *p;
}
} // namespace

void Analytics::install(std::shared_ptr<AnalyticsPlugin> p) {
    plugin() = std::move(p);
}

std::shared_ptr<AnalyticsPlugin> Analytics::getPlugin() {
    return plugin();
}

void Analytics::initialise(const std::string& trackingId) {
    // The local copy keeps the plug-in alive through start, even if install replaces it meanwhile.
    if (auto p = plugin()) {
        p->start(trackingId);
    }
}

void Analytics::logEvent(const std::string& category, const std::string& action,
                         const std::string& label, int value) {
    engine::Trace::event(
        "analytics",
        {{"category", category}, {"action", action}, {"label", label}, {"value", value}});
    if (auto p = plugin()) {
        p->logEvent(category, action, label, value);
    }
}

} // namespace plinkzar::platform
