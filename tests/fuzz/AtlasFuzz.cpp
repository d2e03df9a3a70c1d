// The atlas reader: any text gives an atlas whose regions all point at a
// page and are found by name, or nothing.
#include "FuzzCheck.h"

#include "engine/skeleton/Atlas.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto atlas = engine::Atlas::createFromString(text, "atlas/", "fuzz.atlas");
    if (!atlas) {
        return 0;
    }
    for (const engine::AtlasRegion& region : atlas->getRegions()) {
        fuzz::check(region.page >= 0 && static_cast<size_t>(region.page) < atlas->getPages().size(),
                    "a region's page exists");
        fuzz::check(atlas->findRegion(region.name) != nullptr, "a region is found by its name");
    }
    return 0;
}
