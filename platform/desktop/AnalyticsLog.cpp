/*
 * Builds each event as a complete JSON line in memory, then appends it to the file in one open,
 * write and close. A failure at any of these steps clears one flag, which decides whether the log
 * line is due. Nothing is returned to the caller.
 */
#include "platform/desktop/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "platform/desktop/UtcClock.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <utility>

namespace plinkzar::platform::desktop {

AnalyticsLog::AnalyticsLog(std::string path, std::function<std::string()> clock)
    : path_(std::move(path)), clock_(clock ? std::move(clock) : UtcClock::now) {}

void AnalyticsLog::start(const std::string& /*trackingId*/) {}

void AnalyticsLog::logEvent(const std::string& category, const std::string& action,
                            const std::string& label, int value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // Passing the length keeps text after an embedded NUL, which a plain C string would cut off.
    auto text = [&writer](const std::string& s) {
        writer.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
    };
    writer.StartObject();
    writer.Key("time");
    text(clock_());
    writer.Key("category");
    text(category);
    writer.Key("action");
    text(action);
    writer.Key("label");
    text(label);
    writer.Key("value");
    writer.Int(value);
    writer.EndObject();

    FILE* file = std::fopen(path_.c_str(), "a");
    bool written = file != nullptr &&
                   std::fwrite(buffer.GetString(), 1, buffer.GetSize(), file) == buffer.GetSize();
    written = written && std::fputc('\n', file) != EOF;
    if (file != nullptr) {
        // fclose stands first so that the file is closed even after a failed write. Its result
        // counts too, because buffered bytes may reach the disk only here.
        written = std::fclose(file) == 0 && written;
    }
    if (!written && !reportedFailure_) {
        // The flag silences later messages but not later attempts: each new event tries the file
        // again.
        reportedFailure_ = true;
        engine::log("AnalyticsLog: cannot write %s; events are dropped", path_.c_str());
    }
}

} // namespace plinkzar::platform::desktop
