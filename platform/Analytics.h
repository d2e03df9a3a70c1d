// The game's one door to analytics: every event is traced as
// `analytics {category, action, label, value}` and handed to the installed
// plug-in (none installed: traced only). Main thread only; nothing waits
// for a result.
#pragma once

#include "platform/AnalyticsPlugin.h"

#include <memory>
#include <string>

namespace plinkzar::platform {

class Analytics {
public:
    /// Installs the plug-in that receives the events (nullptr: none).
    static void install(std::shared_ptr<AnalyticsPlugin> plugin);
    static std::shared_ptr<AnalyticsPlugin> getPlugin();

    /// Starts the plug-in; an empty trackingId leaves the choice to it.
    static void initialise(const std::string& trackingId = std::string());
    static void logEvent(const std::string& category, const std::string& action,
                         const std::string& label, int value);
};

} // namespace plinkzar::platform
