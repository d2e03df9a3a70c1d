#include "FuzzCheck.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// The readers log one line per damaged input; at thousands of inputs a
// second that only slows the run. Set before any target runs (this library
// is linked whole into every target).
const bool quiet = [] {
    engine::setLogSink([](const std::string&) {});
    return true;
}();

} // namespace

const std::string& ScratchFolder::path() {
    // Kept until the process ends: the removal at exit still reads it.
    static const std::string& folder = *new std::string([] {
        std::error_code ec;
        const char* given = std::getenv("PLINKZAR_FUZZ_SCRATCH");
        fs::path base = given != nullptr && given[0] != '\0' ? fs::path(given)
                        : fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path(ec);
        std::string pattern = (base / "plinkzar-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(path(), ignored);
        });
        return pattern + "/";
    }());
    return folder;
}

void ScratchFolder::clear() {
    std::error_code ec;
    for (fs::directory_iterator it(path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

std::string ScratchFolder::write(const std::string& name, const std::string& content) {
    const std::string full = path() + name;
    std::ofstream(full, std::ios::binary | std::ios::trunc) << content;
    return full;
}

int ScratchFolder::count(const std::string& part) {
    int n = 0;
    std::error_code ec;
    for (fs::directory_iterator it(path(), ec), end; !ec && it != end; it.increment(ec)) {
        n += it->path().filename().string().find(part) != std::string::npos ? 1 : 0;
    }
    return n;
}

} // namespace fuzz
