// The wall clock as the desktop services write it: UTC, ISO 8601 to the
// second ("2026-01-31T17:04:05Z").
#pragma once

#include <string>

namespace plinkzar::platform::desktop {

struct UtcClock {
    static std::string now();
};

} // namespace plinkzar::platform::desktop
