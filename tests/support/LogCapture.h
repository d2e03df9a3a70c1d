// Collects the engine's log lines while it lives.
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace plinkzar_test {

class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

} // namespace plinkzar_test
