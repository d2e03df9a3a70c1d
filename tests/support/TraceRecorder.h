// Test helper: records every trace line written while it lives.
#pragma once

#include "engine/core/Trace.h"

#include <string>
#include <vector>

/// Trace lines seen while a TraceRecorder lives.
class TraceRecorder {
public:
    TraceRecorder() {
        lines().clear();
        engine::Trace::setObserver(&TraceRecorder::record);
    }
    ~TraceRecorder() { engine::Trace::setObserver(nullptr); }

    static std::vector<std::string>& lines() {
        static std::vector<std::string> all;
        return all;
    }
    /// Lines of this event ("\"event\":\"name\"").
    static std::vector<std::string> events(const std::string& name) {
        std::vector<std::string> out;
        std::string key = "\"event\":\"" + name + "\"";
        for (const std::string& line : lines()) {
            if (line.find(key) != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }

private:
    static void record(const std::string& line) { lines().push_back(line); }
};
