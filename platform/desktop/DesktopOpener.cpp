/*
 * Checks a link and hands it to a helper program in a child process. openUrl is the gate:
 * isWebLink refuses first, the enabled flag second, and only then does launch search PATH through
 * findProgram and spawn what it found. Failures end in a log line and false, and nothing is
 * remembered from one call to the next.
 */
#include "platform/desktop/DesktopOpener.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <unistd.h>

// A phone's library carries these stand-ins too (the shared host pieces link
// them) but never opens a page through them: the host activity does. Its C
// library has no posix_spawn before Android 9, so there nothing is started.
#ifndef __ANDROID__
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;
#endif

namespace plinkzar::platform::desktop {

namespace {

// Reads each byte as unsigned, so UTF-8 bytes from 0x80 up pass; as negative signed values they
// would count as control characters.
bool hasControlOrSpace(const std::string& s) {
    for (unsigned char c : s) {
        if (c <= 0x20 || c == 0x7F) {
            return true;
        }
    }
    return false;
}

} // namespace

DesktopOpener::DesktopOpener(bool enabled) : enabled_(enabled) {}

bool DesktopOpener::isWebLink(const std::string& url) {
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    return web && url.size() > 8 && !hasControlOrSpace(url);
}

bool DesktopOpener::openUrl(const std::string& url) {
    if (!isWebLink(url)) {
        engine::log("DesktopOpener: not a web link: %s", url.c_str());
        return false;
    }
    if (!enabled_) {
        engine::log("Desktop: would open %s in the browser", url.c_str());
        return false;
    }
    return launch(url);
}

std::string DesktopOpener::findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With "/a:/b" start goes 0, 3, 6: the second pass finds no colon, takes the end as 5, and 6
    // then stops the loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        std::string dir = dirs.substr(start, end - start);
        // Empty and relative entries are skipped, so the result never depends on the current
        // directory.
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate = dir + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return "";
}

bool DesktopOpener::launch(const std::string& target) {
#ifdef __ANDROID__
    engine::log("Desktop: no browser program on a phone to open %s", target.c_str());
    return false;
#else
    std::string program = findProgram("xdg-open");
    if (program.empty()) {
        engine::log("Desktop: no xdg-open to open %s", target.c_str());
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = {program.data(), const_cast<char*>(target.c_str()), nullptr};
    pid_t pid = 0;
    int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        engine::log("Desktop: could not start xdg-open for %s", target.c_str());
        return false;
    }
    // waitpid blocks until the child ends, so it runs off the caller's thread; without it the
    // ended child would stay a zombie. The pid is copied because launch returns first.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

} // namespace plinkzar::platform::desktop
