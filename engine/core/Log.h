// The engine's log: one line per call, to standard error by default. Tests
// may install a sink to read what was logged.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// printf-style; a newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Replaces where log lines go (nullptr restores standard error).
void setLogSink(std::function<void(const std::string&)> sink);

} // namespace engine
