/*
 * Builds one JSON object per event and sends it, as a line, to a file, an observer or both. The
 * file, the observer and the frame number are shared by the whole process: event() stamps each
 * line with the number last given to setFrame(), and returns early while neither output is set.
 * Names and string values pass through jsonQuote, so a line break inside one cannot split the
 * line.
 */
#include "engine/core/Trace.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {
FILE* g_file = nullptr;
int64_t g_frame = 0;
void (*g_observer)(const std::string&) = nullptr;
} // namespace

std::string jsonQuote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char ch : s) {
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (ch < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                out += buf;
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    out += '"';
    return out;
}

bool Trace::open(const std::string& path) {
    // The old file is closed even when the new one then fails to open.
    close();
    g_file = std::fopen(path.c_str(), "w");
    return g_file != nullptr;
}

void Trace::close() {
    if (g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
}

bool Trace::enabled() {
    return g_file != nullptr || g_observer != nullptr;
}
void Trace::setFrame(int64_t frame) {
    g_frame = frame;
}
int64_t Trace::frame() {
    return g_frame;
}
void Trace::setObserver(void (*observer)(const std::string&)) {
    g_observer = observer;
}

void Trace::event(const char* name, std::initializer_list<Field> fields) {
    if (!enabled()) {
        return;
    }
    std::string line = "{\"frame\":" + std::to_string(g_frame) + ",\"event\":" + jsonQuote(name);
    for (const Field& f : fields) {
        line += ",";
        line += jsonQuote(f.name);
        line += ":";
        if (auto* i = std::get_if<int64_t>(&f.value)) {
            line += std::to_string(*i);
        } else if (auto* d = std::get_if<double>(&f.value)) {
            char buf[64];
            // JSON has no NaN or infinity, so those become null.
            if (std::isfinite(*d)) {
                std::snprintf(buf, sizeof buf, "%.3f", *d);
            } else {
                std::snprintf(buf, sizeof buf, "null");
            }
            line += buf;
        } else if (auto* b = std::get_if<bool>(&f.value)) {
            line += *b ? "true" : "false";
        } else {
            line += jsonQuote(std::get<std::string>(f.value));
        }
    }
    line += "}";
    if (g_file) {
        std::fputs(line.c_str(), g_file);
        std::fputc('\n', g_file);
        // Flushed per event, so lines already written survive a crash of the process.
        std::fflush(g_file);
    }
    if (g_observer) {
        g_observer(line);
    }
}

} // namespace engine
