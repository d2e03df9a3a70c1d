/*
 * Hands the work to a detached thread or the scheduler's queue; no handle comes back, so callers
 * cannot wait on it.
 */
#include "engine/core/BackgroundWork.h"

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <thread>
#include <utility>

namespace engine {

void runInBackground(std::function<void()> work) {
    if constexpr (hasWorkerThreads()) {
        std::thread(std::move(work)).detach();
    } else {
        Director::getInstance().getScheduler().performInMainThread(std::move(work));
    }
}

} // namespace engine
