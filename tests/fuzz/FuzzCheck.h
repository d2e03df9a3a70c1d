// What every fuzz target shares: a check that stops the run on a broken
// property (libFuzzer then saves the input as a crash), quiet logs (set for
// every target when it starts), and a scratch folder for the readers that
// work on files.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

/// Aborts with a message when a property the reader promises does not hold.
inline void check(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", property);
        std::abort();
    }
}

/// A folder of this process (below $PLINKZAR_FUZZ_SCRATCH when set, else in
/// /dev/shm where there is one, so the many small fsync'ed writes of the
/// file readers cost little), emptied by clear() after each input and
/// removed at exit. libFuzzer may end a run without the exit handlers, so
/// fuzz.sh gives each run a parent folder of its own and removes it.
class ScratchFolder {
public:
    /// The folder, ending with '/'.
    static const std::string& path();
    /// Removes everything in it.
    static void clear();
    /// Writes a file in it; returns its full path.
    static std::string write(const std::string& name, const std::string& content);
    /// How many entries in it have `part` in their name.
    static int count(const std::string& part);
};

} // namespace fuzz
