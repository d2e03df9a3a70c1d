// An analytics plug-in for tests: records every event as
// "analytics CATEGORY/ACTION/LABEL/VALUE" into a list of events.
#pragma once

#include "platform/AnalyticsPlugin.h"

#include <string>
#include <vector>

namespace plinkzar_test {

class RecordingAnalytics : public plinkzar::platform::AnalyticsPlugin {
public:
    explicit RecordingAnalytics(std::vector<std::string>& events) : events_(events) {}

    void start(const std::string& trackingId) override {
        events_.push_back("analytics start " + trackingId);
    }
    void logEvent(const std::string& category, const std::string& action, const std::string& label,
                  int value) override {
        events_.push_back("analytics " + category + "/" + action + "/" + label + "/" +
                          std::to_string(value));
    }

private:
    std::vector<std::string>& events_;
};

} // namespace plinkzar_test
