/*
 * Turns atlas text into pages and regions, and finds regions and page pictures afterwards. Parsing
 * runs line by line with two pieces of state, whether a page name is due and which region is open,
 * and a second pass then checks the regions' rectangles once all their values are known. A single
 * bad value or region discards the whole atlas. Pictures are not touched while parsing;
 * getPageTexture fetches them on demand, and getPagePixelSize falls back on it when the text gave
 * no size.
 */
#include "engine/skeleton/Atlas.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/skeleton/ReadAssetFile.h"

#include <charconv>
#include <sstream>

namespace engine {

namespace {

// Strips carriage returns too, because getline removes only the newline and text with Windows line
// ends would otherwise keep one in every name and value.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) {
        return {};
    }
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Comma-separated integers; false unless exactly `count` of them are there.
bool parseInts(const std::string& text, int* out, int count) {
    int found = 0;
    size_t pos = 0;
    while (found < count) {
        size_t end = text.find(',', pos);
        std::string part = trim(text.substr(pos, end == std::string::npos ? end : end - pos));
        int value = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use, so comparing its end pointer with
        // the end of the part refuses input such as "12px". Numbers stored before a bad part stay
        // in out.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size()) {
            return false;
        }
        out[found++] = value;
        if (end == std::string::npos) {
            break;
        }
        pos = end + 1;
    }
    return found == count && text.find(',', pos) == std::string::npos;
}

// Largest page size accepted: far above any real atlas, and small enough that
// products of coordinates cannot overflow.
constexpr int kMaxPixels = 1 << 15;

} // namespace

std::shared_ptr<Atlas> Atlas::createFromFile(const std::string& file) {
    std::string path;
    auto text = readAssetFile("atlas", file, &path);
    if (!text) {
        return nullptr;
    }
    size_t slash = path.find_last_of('/');
    // The folder comes from the path where the file was found, not from the name asked for:
    // "res/fx/a.atlas" gives "res/fx/", so pages are looked for beside the atlas. A path without a
    // slash gives an empty folder.
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return createFromString(*text, folder, file);
}

std::shared_ptr<Atlas> Atlas::createFromString(const std::string& text, const std::string& folder,
                                               const std::string& nameForLog) {
    auto atlas = std::shared_ptr<Atlas>(new Atlas());
    std::string dir = folder;
    // An empty folder stays empty, since adding a slash would turn a relative page name into a
    // path from the root.
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    auto fail = [&](int lineNo, const char* why) {
        log("atlas %s: line %d: %s", nameForLog.c_str(), lineNo, why);
        return nullptr;
    };

    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool expectPage = true;
    AtlasRegion* region = nullptr;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty()) {
            expectPage = true;
            region = nullptr;
            continue;
        }
        size_t colon = line.find(':');
        if (expectPage) {
            // A colon marks a property line, so "size: 64,64" right after a blank line is refused
            // instead of becoming a page called that.
            if (colon != std::string::npos) {
                return fail(lineNo, "expected a page file name");
            }
            atlas->pages_.push_back({line, dir + line, 0, 0});
            expectPage = false;
            region = nullptr;
            continue;
        }
        if (colon == std::string::npos) {
            atlas->regions_.push_back({});
            // push_back may move the regions, so this pointer is taken afresh for each new one and
            // is never kept across an insertion.
            region = &atlas->regions_.back();
            region->name = line;
            region->page = static_cast<int>(atlas->pages_.size()) - 1;
            continue;
        }
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        int v[4] = {0, 0, 0, 0};
        // With no region open, properties belong to the page; this is how "size" gets its two
        // meanings. A page exists here, because expectPage is cleared only after one has been
        // added.
        if (!region) {
            AtlasPage& page = atlas->pages_.back();
            if (key == "size") {
                if (!parseInts(value, v, 2) || v[0] <= 0 || v[1] <= 0 || v[0] > kMaxPixels ||
                    v[1] > kMaxPixels) {
                    return fail(lineNo, "bad page size");
                }
                page.width = v[0];
                page.height = v[1];
            }
            // format, filter, repeat, pma: nothing to do with SDL's renderer.
            continue;
        }
        // Stays true for a key that matches no branch, so unknown region properties are skipped.
        // The branches store v even when parsing failed, which does no harm because the atlas is
        // then dropped.
        bool ok = true;
        if (key == "rotate") {
            if (value == "true" || value == "90") {
                region->rotate = true;
            } else if (value == "false" || value == "0") {
                region->rotate = false;
            } else {
                ok = false;
            }
        } else if (key == "xy") {
            ok = parseInts(value, v, 2);
            region->x = v[0];
            region->y = v[1];
        } else if (key == "size") {
            ok = parseInts(value, v, 2);
            region->width = v[0];
            region->height = v[1];
        } else if (key == "orig") {
            ok = parseInts(value, v, 2);
            region->origWidth = v[0];
            region->origHeight = v[1];
        } else if (key == "offset") {
            ok = parseInts(value, v, 2);
            region->offsetX = v[0];
            region->offsetY = v[1];
        } else if (key == "bounds") {
            ok = parseInts(value, v, 4);
            region->x = v[0];
            region->y = v[1];
            region->width = v[2];
            region->height = v[3];
        } else if (key == "offsets") {
            ok = parseInts(value, v, 4);
            region->offsetX = v[0];
            region->offsetY = v[1];
            region->origWidth = v[2];
            region->origHeight = v[3];
        } else if (key == "index") {
            ok = parseInts(value, v, 1);
            region->index = v[0];
        }
        if (!ok) {
            return fail(lineNo, "bad region value");
        }
    }

    if (atlas->pages_.empty()) {
        return fail(lineNo, "no page");
    }
    for (AtlasRegion& r : atlas->regions_) {
        // Without original sizes the region counts as unstripped. This must come before the check
        // below, which wants the original to be at least as large as the packed size and would
        // refuse 0.
        if (r.origWidth == 0 && r.origHeight == 0) {
            r.origWidth = r.width;
            r.origHeight = r.height;
        }
        const AtlasPage& page = atlas->pages_[r.page];
        // A turned region swaps its sides in the page: 64 by 128 takes up 128 by 64 pixels.
        int packedW = r.rotate ? r.height : r.width;
        int packedH = r.rotate ? r.width : r.height;
        bool inside = r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
                      r.width <= kMaxPixels && r.height <= kMaxPixels && r.x <= kMaxPixels &&
                      r.y <= kMaxPixels && r.origWidth >= r.width && r.origHeight >= r.height &&
                      r.origWidth <= kMaxPixels && r.origHeight <= kMaxPixels;
        // The limits above have already held each term to 32768, so these sums cannot overflow. A
        // page without a size line has width 0, and its regions are not compared with the page's
        // edges.
        if (inside && page.width > 0) {
            inside = r.x + packedW <= page.width && r.y + packedH <= page.height;
        }
        if (!inside) {
            log("atlas %s: region \"%s\" lies outside its page or has no size", nameForLog.c_str(),
                r.name.c_str());
            return nullptr;
        }
    }
    // Both vectors run parallel to pages_ and are indexed by page number, so they are sized once
    // the page list is final.
    atlas->textures_.resize(atlas->pages_.size());
    atlas->textureTried_.assign(atlas->pages_.size(), false);
    return atlas;
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    const AtlasRegion* best = nullptr;
    for (const AtlasRegion& r : regions_) {
        // The strict comparison keeps the first of equal indices. Frames 2, 0, 1 yield frame 0,
        // while an entry without an index has -1 and wins over them all.
        if (r.name == name && (!best || r.index < best->index)) {
            best = &r;
        }
    }
    return best;
}

Texture2D* Atlas::getPageTexture(int page) const {
    if (page < 0 || page >= static_cast<int>(pages_.size())) {
        return nullptr;
    }
    if (!textureTried_[page]) {
        // Set before loading and kept on failure, so a missing picture is tried once rather than
        // on each draw.
        textureTried_[page] = true;
        textures_[page].reset(
            Director::getInstance().getTextureCache().addImage(pages_[page].fullPath));
    }
    return textures_[page].get();
}

Size Atlas::getPagePixelSize(int page) const {
    if (page < 0 || page >= static_cast<int>(pages_.size())) {
        return {};
    }
    const AtlasPage& p = pages_[page];
    if (p.width > 0 && p.height > 0) {
        return {static_cast<float>(p.width), static_cast<float>(p.height)};
    }
    // This may load the picture, so asking for the size of a page that has no size line is not
    // free.
    Texture2D* texture = getPageTexture(page);
    if (!texture) {
        return {};
    }
    return {static_cast<float>(texture->getPixelsWide()),
            static_cast<float>(texture->getPixelsHigh())};
}

} // namespace engine
