// The key-value storage file: any content either reads as entries that are
// written back to the same entries, or is kept aside as a damaged copy while
// the store starts empty and goes on working.
#include "FuzzCheck.h"

#include "engine/storage/KeyValueStore.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> entries;
    const bool readable = engine::KeyValueStore::deserialize(text, entries);
    if (readable) {
        const std::string written = engine::KeyValueStore::serialize(entries);
        std::map<std::string, std::string> again;
        fuzz::check(engine::KeyValueStore::deserialize(written, again) && again == entries,
                    "what is written reads back as the same entries");
        fuzz::check(engine::KeyValueStore::serialize(again) == written, "writing is deterministic");
    } else {
        fuzz::check(entries.empty(), "a file that does not read gives no entries");
    }

    // The same bytes as the store's file on disk.
    const std::string path = fuzz::ScratchFolder::write("store.kv", text);
    {
        engine::KeyValueStore store(path);
        fuzz::check(store.hasKey("fuzz-probe") == (entries.count("fuzz-probe") != 0),
                    "the store holds what the file held");
        fuzz::check(fuzz::ScratchFolder::count(".damaged-") == (readable ? 0 : 1),
                    "a damaged file is kept aside, a good one stays");
        fuzz::check(store.setStringForKey("k", "v"), "the store writes after any file");
    }
    engine::KeyValueStore after(path);
    fuzz::check(after.getStringForKey("k") == "v", "the write reads back");
    fuzz::ScratchFolder::clear();
    return 0;
}
