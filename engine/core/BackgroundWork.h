// Runs a piece of work off the main thread where the platform has threads,
// and in the main thread's queue (on the next frame) where it has none: a
// browser build without shared memory. Callers write the work as if it ran
// on a thread of its own and post their result back with
// Scheduler::performInMainThread, which behaves the same either way.
//
// The work must own everything it touches (capture by value). A std::thread
// made here is detached; callers that must wait for their work keep their
// own thread instead (see TextureCache).
#pragma once

#include <functional>

namespace engine {

/// True where run() starts a thread; false where the work is queued.
constexpr bool hasWorkerThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

/// Runs work on a detached thread, or on the main thread's queue.
void runInBackground(std::function<void()> work);

} // namespace engine
