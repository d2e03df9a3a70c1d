/*
 * Lists the files a round depends on and tries to read each one the way the game would. required()
 * is the single list behind both files() and check(), and each entry's kind picks the reader in
 * problemOf. An empty text from problemOf means the file is fine; any other text goes into the log
 * line.
 */
#include "app/RequiredAssets.h"

#include "gameplay/BlockObject.h"
#include "gameplay/FieldLook.h"
#include "gameplay/GB2ShapeCache.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Label.h"

namespace plinkzar {

namespace {

// Decides which reader problemOf uses for a file.
enum class Kind { Shapes, Font, Picture };

struct Required {
    std::string file;
    Kind kind;
};

std::vector<Required> required() {
    return {
        {GB2ShapeCache::kTileShapesFile, Kind::Shapes},
        {kFieldFont, Kind::Font},
        {BlockObject::pictureOf(BLOCK_TYPE_SQUARE), Kind::Picture},
        {BlockObject::pictureOf(BLOCK_TYPE_TRIANGLE), Kind::Picture},
    };
}

// Empty when the file reads well; else what is wrong with it.
std::string problemOf(const Required& asset) {
    // Looked up first, so that the log can tell a missing file from one that is there but cannot
    // be read.
    if (engine::FileUtils::getInstance().fullPathForFilename(asset.file).empty()) {
        return "missing";
    }
    switch (asset.kind) {
    case Kind::Shapes: {
        auto* shapes = GB2ShapeCache::sharedGB2ShapeCache();
        // Stops at the first outline not found, so the message names one body even when both are
        // lacking.
        for (const char* body : {"square", "triangle"}) {
            if (!shapes->hasBody(asset.file, body)) {
                return std::string("unreadable or without the outline \"") + body + "\"";
            }
        }
        return {};
    }
    case Kind::Font: {
        // A font that opens gives a label a line height.
        engine::RefPtr<engine::Label> probe(engine::Label::createWithTTF("0", asset.file, 12.0f));
        return probe && probe->getContentSize().height > 0 ? std::string() : "unreadable";
    }
    case Kind::Picture:
        return engine::Director::getInstance().getTextureCache().addImage(asset.file)
                   ? std::string()
                   : "unreadable";
    }
    // A new Kind needs its own case above; without one it would end up here and count as fine.
    return {};
}

} // namespace

std::vector<std::string> RequiredAssets::files() {
    std::vector<std::string> names;
    for (const Required& asset : required()) {
        names.push_back(asset.file);
    }
    return names;
}

bool RequiredAssets::check() {
    bool fine = true;
    for (const Required& asset : required()) {
        // A failure does not end the loop, so one launch reports all the bad files together.
        if (std::string problem = problemOf(asset); !problem.empty()) {
            engine::log("required asset %s is %s: the game cannot be played without it",
                        asset.file.c_str(), problem.c_str());
            fine = false;
        }
    }
    return fine;
}

} // namespace plinkzar
