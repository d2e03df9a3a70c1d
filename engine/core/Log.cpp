#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
} // namespace

void log(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (sink()) {
        sink()(buffer);
    } else {
#ifdef __ANDROID__
        // A phone app has no stderr anyone reads: the system log has it.
        __android_log_write(ANDROID_LOG_INFO, "plinkzar", buffer);
#else
        std::fprintf(stderr, "%s\n", buffer);
#endif
    }
}

void setLogSink(std::function<void(const std::string&)> s) {
    sink() = std::move(s);
}

} // namespace engine
