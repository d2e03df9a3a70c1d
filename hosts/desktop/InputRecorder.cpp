/*
 * Turns dispatched touches and keys, and the host's own events, into lines that parseInputScript()
 * accepts. open() writes the directives and keeps the frame's size, which observe() needs to turn
 * points into fractions. setFrame() has to come before a frame's inputs, because line() stamps
 * whatever frame_ holds. Before open() and after finish() file_ is null, and inputs are dropped
 * without an error.
 */
#include "InputRecorder.h"

#include "engine/core/NumberText.h"
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace desktop {

// file_ is still set here only when finish() did not run, so the recording then ends without its
// "frames" line.
InputRecorder::~InputRecorder() {
    if (file_) {
        std::fclose(file_);
    }
}

bool InputRecorder::open(const std::string& path, uint64_t seed, int width, int height, bool dev,
                         std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the recording " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    width_ = width;
    height_ = height;
    std::fprintf(file_,
                 "# plinkzar recording: replay with plinkzar --input FILE (add --headless to\n"
                 "# replay without a window)\n"
                 "seed %llu\nsize %dx%d\n%s",
                 static_cast<unsigned long long>(seed), width, height, dev ? "dev\n" : "");
    std::fflush(file_);
    return true;
}

// The clamp keeps the text within the range the script's parser takes. With a size of 800, a value
// of 200 gives 0.25, while 810 gives 1 and so replays at the edge, 800.
std::string InputRecorder::exactFraction(float value, int size) {
    // A double quotient is within an ulp of a double of value / size; times
    // size it lies far closer to value than half a float's ulp, so it
    // rounds back to value.
    return engine::NumberText::shortest(std::clamp(static_cast<double>(value) / size, 0.0, 1.0));
}

void InputRecorder::line(const std::string& text) {
    if (!file_) {
        return;
    }
    std::fprintf(file_, "%lld %s\n", static_cast<long long>(frame_), text.c_str());
    std::fflush(file_);
}

void InputRecorder::observe(const engine::DispatchedInput& input) {
    using Kind = engine::DispatchedInput::Kind;
    auto at = [&](const char* verb) {
        line(std::string(verb) + " " + exactFraction(input.location.x, width_) + " " +
             exactFraction(input.location.y, height_));
    };
    switch (input.kind) {
    case Kind::TouchBegan:
        at("down");
        break;
    case Kind::TouchMoved:
        at("move");
        break;
    case Kind::TouchEnded:
    case Kind::TouchCancelled: // the desktop cancels no touch; a script has no verb for it
        at("up");
        break;
    case Kind::KeyPressed:
        line("press " + keyName(input.keyCode));
        break;
    case Kind::KeyReleased:
        // The back key's release has a verb of its own; its press is still written as "press
        // back".
        line(input.keyCode == engine::EventListenerKeyboard::kKeyBack
                 ? std::string("back")
                 : "release " + keyName(input.keyCode));
        break;
    }
}

void InputRecorder::record(const InputCommand& c) {
    // The words hold neither the frame nor the verb, so the verb goes back in front: the word
    // "menu" becomes "overlay menu".
    auto joined = [&](const char* verb) {
        std::string text = verb;
        for (const std::string& w : c.words) {
            text += " " + w;
        }
        return text;
    };
    switch (c.verb) {
    case InputCommand::Verb::Background:
        line("background");
        break;
    case InputCommand::Verb::Foreground:
        line("foreground");
        break;
    case InputCommand::Verb::FocusLost:
        line("focus_lost");
        break;
    case InputCommand::Verb::Host:
        line(joined("host"));
        break;
    case InputCommand::Verb::Overlay:
        line(joined("overlay"));
        break;
    default:
        break; // touches and keys come through observe()
    }
}

void InputRecorder::finish(int64_t framesRun) {
    if (!file_) {
        return;
    }
    // The parser refuses a length below 1, so a run of no frames is written as 1.
    std::fprintf(file_, "frames %lld\n", static_cast<long long>(std::max<int64_t>(framesRun, 1)));
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace desktop
