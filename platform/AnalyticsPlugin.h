// What an analytics service has to provide: start once, then take events of
// category, action, label and value. Implementations: the desktop event log
// (platform/desktop/AnalyticsLog); on Android the analytics plug-in.
#pragma once

#include <string>

namespace plinkzar::platform {

class AnalyticsPlugin {
public:
    virtual ~AnalyticsPlugin() = default;
    /// trackingId: empty for the service's own configured identifier.
    virtual void start(const std::string& trackingId) = 0;
    virtual void logEvent(const std::string& category, const std::string& action,
                          const std::string& label, int value) = 0;
};

} // namespace plinkzar::platform
