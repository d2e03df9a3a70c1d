// The event trace: JSON Lines, one object per event with "frame" and "event"
// plus the event's own fields. Off until a file is opened, so a call costs a
// branch when nobody listens. The engine writes the lines; which events exist
// is the business of the code that emits them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

namespace engine {

class Trace {
public:
    using Value = std::variant<int64_t, double, bool, std::string>;
    struct Field {
        const char* name;
        Value value;
        Field(const char* n, int v) : name(n), value(int64_t(v)) {}
        Field(const char* n, int64_t v) : name(n), value(v) {}
        Field(const char* n, float v) : name(n), value(double(v)) {}
        Field(const char* n, double v) : name(n), value(v) {}
        Field(const char* n, bool v) : name(n), value(v) {}
        Field(const char* n, const char* v) : name(n), value(std::string(v ? v : "")) {}
        Field(const char* n, std::string v) : name(n), value(std::move(v)) {}
    };

    /// Starts writing to path (truncated). Returns false if it cannot be opened.
    static bool open(const std::string& path);
    static void close();
    static bool enabled();
    /// The frame number written with each event; the host sets it every frame.
    static void setFrame(int64_t frame);
    static int64_t frame();
    /// Writes one line, flushed at once so a crash keeps what came before.
    static void event(const char* name, std::initializer_list<Field> fields = {});
    /// Test hook: also hand every line to this callback (nullptr to stop).
    static void setObserver(void (*observer)(const std::string& line));
};

/// JSON string literal (with quotes) of s.
std::string jsonQuote(const std::string& s);

} // namespace engine
