// The desktop's analytics service: one JSON line per event appended to a
// file in the writable folder ({"time", "category", "action", "label",
// "value"}), so that a session's events can be read back or counted with
// ordinary tools. Each event opens, appends and closes the file, so a crash
// loses nothing already logged. A file that cannot be written is reported
// once in the log, and events are dropped.
#pragma once

#include "platform/AnalyticsPlugin.h"

#include <functional>
#include <string>

namespace plinkzar::platform::desktop {

class AnalyticsLog : public AnalyticsPlugin {
public:
    /// clock: the time written with each event (UTC text); the wall clock
    /// when empty.
    explicit AnalyticsLog(std::string path, std::function<std::string()> clock = {});

    void start(const std::string& trackingId) override;
    void logEvent(const std::string& category, const std::string& action, const std::string& label,
                  int value) override;

    const std::string& getPath() const { return path_; }

private:
    std::string path_;
    std::function<std::string()> clock_;
    bool reportedFailure_ = false;
};

} // namespace plinkzar::platform::desktop
