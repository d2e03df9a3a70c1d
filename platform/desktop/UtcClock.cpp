/*
 * Formats the current system time as UTC text; the 20 characters fit easily in the buffer.
 */
#include "platform/desktop/UtcClock.h"

#include <ctime>

namespace plinkzar::platform::desktop {

std::string UtcClock::now() {
    std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace plinkzar::platform::desktop
