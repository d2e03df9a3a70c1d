// The game's library as a phone runs it, in a plain Java VM: the host
// activity (on the stand-ins of standins/) loads libplinkzar.so from the
// build tree with System.loadLibrary, SDL's part of the activity runs the
// library's SDL_main on its own thread with a headless command line and
// scripted touches, and the activity's UI thread answers the host calls as
// a phone's services and its player would: a rewarded video watched to the
// end, each share sheet as the run's list of sheets says (see PhoneRun.java).
// Their reports reach the game through the activity's real native methods.
//
// A process has one Java VM and one copy of the library, so it plays one run:
// each suite plays its run once, in SetUpTestSuite, and its cases check what
// the run left: the trace, what the host saw, the data folder.
// PLINKZAR_PHONE_TRACE=FILE keeps a copy of the trace.
#pragma once

#include "TempFolder.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace plinkzar_test {

struct PhoneRun {
    struct Setup {
        std::string input;               // the --input script
        int frames = 0;                  // the run's length
        std::vector<std::string> sheets; // how each share sheet goes: sent, refused, lost
        /// Called on the fresh data folder before the game starts.
        std::function<void(const TempFolder& data)> prepare;
    };

    /// Plays the run; a failure to start it is a test failure.
    static void play(PhoneRun& run, const Setup& setup);

    int status = -1;
    std::vector<std::string> seen;  // what the host went through, PhoneRun.java's entries
    std::vector<std::string> trace; // the trace's lines
    std::unique_ptr<TempFolder> data;

    /// The trace's lines of one event, in order.
    std::vector<std::string> events(const std::string& name) const;
    /// The index of the first trace line from `from` on with every one of
    /// the texts, or -1.
    long firstLine(std::initializer_list<std::string> texts, long from = 0) const;
    /// The indexes of the lines of an event between two trace lines (both
    /// excluded).
    std::vector<long> eventsBetween(const std::string& name, long after, long before) const;
    /// The frame of a trace line (-1 without one).
    static long frameOf(const std::string& line);
    /// A text field of a trace line, with JSON's escapes undone ("" without).
    static std::string textField(const std::string& line, const std::string& field);
};

} // namespace plinkzar_test
