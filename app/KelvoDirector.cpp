/*
 * Turns the window size into a size class, and the class into the search folder, the content
 * scale, the physics scale and the atlas sub-folder. The static functions hold the rules and the
 * instance methods feed them the live values. Skeleton loading builds its file names from the same
 * class, resolves them through the file utilities and shares preloaded data through a map keyed by
 * name. The physics scale reads the content scale factor installed in the engine's director, so
 * that one has to be installed first.
 */
#include "app/KelvoDirector.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

#include <cstdio>

namespace plinkzar {

namespace {

// Widths the art of each class is drawn for, and the share of the screen
// width it spans.
constexpr float kArtWidthSD = 320;
constexpr float kArtWidthHD = 768;
constexpr float kArtWidthHDR = 1536;
constexpr float kSmallClassCoverage = 0.8f;

// An empty lookup result means the file was not found; the unresolved name is then passed on.
std::string resolvedOrName(const std::string& name) {
    std::string full = engine::FileUtils::getInstance().fullPathForFilename(name);
    return full.empty() ? name : full;
}

} // namespace

std::shared_ptr<KelvoDirector> KelvoDirector::getInstance() {
    // A function-local static is built once, on the first call. The constructor is protected, so
    // std::make_shared could not reach it and plain new is used.
    static std::shared_ptr<KelvoDirector> instance(new KelvoDirector());
    return instance;
}

KelvoDirector::~KelvoDirector() = default;

engine::Size KelvoDirector::getDeviceSize() {
    // Both sides at zero mean "not copied yet". If the window itself still reports zero, nothing
    // is fixed and the next call asks again.
    if (deviceSize_.width == 0 && deviceSize_.height == 0) {
        deviceSize_ = engine::Director::getInstance().getWinSize();
    }
    return deviceSize_;
}

// Classifies by the width, or by the height when the frame is wider than tall. The height check
// avoids dividing by zero while there is no frame. A 1920 × 1080 landscape screen is judged by
// 1080 and gets kSizeHDR; a 1024 × 768 one is judged by 768 and still gets kSizeHD, because the
// limits are inclusive.
int KelvoDirector::sizeTypeFor(const engine::Size& device, const engine::Size& frame) {
    float side = device.width;
    if (frame.height > 0 && frame.width / frame.height > 1) {
        side = device.height;
    }
    if (side <= kArtWidthSD) {
        return kSizeSD;
    }
    if (side <= kArtWidthHD) {
        return kSizeHD;
    }
    return kSizeHDR;
}

int KelvoDirector::getDeviceSizeType() {
    return sizeTypeFor(getDeviceSize(), engine::Director::getInstance().getWinSize());
}

std::vector<std::string> KelvoDirector::searchPathsFor(int sizeType) {
    switch (sizeType) {
    case kSizeSD:
        return {"SD"};
    case kSizeHD:
        return {"HD"};
    case kSizeHDR:
        return {"HDR"};
    default:
        return {};
    }
}

std::vector<std::string> KelvoDirector::getResourceSearchPaths() {
    return searchPathsFor(getDeviceSizeType());
}

float KelvoDirector::contentScaleFactorFor(int sizeType, float deviceWidth) {
    if (deviceWidth <= 0) {
        return 1.0f; // no view yet: nothing to scale to
    }
    switch (sizeType) {
    case kSizeSD:
        return kArtWidthSD / (kSmallClassCoverage * deviceWidth);
    case kSizeHD:
        return kArtWidthHD / (kSmallClassCoverage * deviceWidth);
    default:
        return kArtWidthHDR / deviceWidth;
    }
}

float KelvoDirector::getContentScaleFactor() {
    return contentScaleFactorFor(getDeviceSizeType(), getDeviceSize().width);
}

// The multiplier makes up for the smaller art of the lower classes: an installed scale of 1.25 in
// class SD gives 5, and 1.5 in class HD gives 3.
float KelvoDirector::ptmFactorFor(int sizeType, float installedContentScale) {
    switch (sizeType) {
    case kSizeSD:
        return installedContentScale * 4;
    case kSizeHD:
        return installedContentScale * 2;
    default:
        return installedContentScale;
    }
}

// Takes the factor the engine is really using, not the one getContentScaleFactor would compute, so
// a call made before the factor is installed gives a different result.
float KelvoDirector::getPhysicsParserPtmFactor() {
    return ptmFactorFor(getDeviceSizeType(),
                        engine::Director::getInstance().getContentScaleFactor());
}

// --- skeletal animations -------------------------------------------------------

std::string KelvoDirector::atlasScaleFolder(int sizeType, bool fullScale) {
    // fullScale matters for this class alone; the other two ignore it.
    if (sizeType == kSizeHDR) {
        return fullScale ? "1" : "0.5";
    }
    if (sizeType == kSizeSD) {
        return "0.25";
    }
    return "0.5";
}

std::string KelvoDirector::skeletonFileName(const std::string& folder, const std::string& name,
                                            bool compact) {
    // The folder and name are joined without a separator, so folder must bring its own trailing
    // slash. snprintf cuts a longer result at 511 characters.
    char path[512];
    std::snprintf(path, sizeof path, "%s%s.%s", folder.c_str(), name.c_str(),
                  compact ? "skel" : "json");
    return path;
}

std::string KelvoDirector::atlasFileName(const std::string& folder, const std::string& name,
                                         bool fullScale) {
    // The slash here separates the scale folder from the file: "anim/" and "coin" in class HD give
    // "anim/0.5/coin.atlas".
    char file[256];
    std::snprintf(file, sizeof file, "/%s.atlas", name.c_str());
    return folder + atlasScaleFolder(getDeviceSizeType(), fullScale) + file;
}

std::string KelvoDirector::get_full_skeleton_path(const std::string& folder,
                                                  const std::string& name, bool compact) {
    return resolvedOrName(skeletonFileName(folder, name, compact));
}

std::string KelvoDirector::get_full_atlas_path(const std::string& folder, const std::string& name,
                                               bool fullScale) {
    return resolvedOrName(atlasFileName(folder, name, fullScale));
}

// The atlas is read first because both skeleton readers need it. The map key is name alone, so
// equal names from different folders share one entry, and a repeated call reads the files again
// only to drop the result.
void KelvoDirector::preload_spine_json_data(const std::string& folder, const std::string& name,
                                            bool compact, bool fullScale) {
    const std::string skeletonPath = get_full_skeleton_path(folder, name, compact);
    const std::string atlasPath = get_full_atlas_path(folder, name, fullScale);
    std::shared_ptr<engine::Atlas> atlas = engine::Atlas::createFromFile(atlasPath);
    std::shared_ptr<engine::SkeletonData> data =
        compact ? engine::SkeletonBinary::readFile(skeletonPath, atlas, 1)
                : engine::SkeletonJson::readFile(skeletonPath, atlas, 1);
    skeletonCache_.emplace(name, std::move(data)); // keeps an existing entry
}

std::shared_ptr<engine::SkeletonData>
KelvoDirector::get_spine_data_from_cache(const std::string& name) const {
    // find leaves the map unchanged, where operator[] would add an empty entry and could not be
    // used in a const method.
    auto it = skeletonCache_.find(name);
    return it == skeletonCache_.end() ? nullptr : it->second;
}

engine::SkeletonAnimation* KelvoDirector::get_spine_skeleton_animation(const std::string& folder,
                                                                       const std::string& name,
                                                                       bool compact, bool fullScale,
                                                                       float scale) {
    // A cached name decides everything: folder, compact, fullScale and scale are ignored, and the
    // node gets the data that was preloaded at scale 1.
    auto it = skeletonCache_.find(name);
    if (it != skeletonCache_.end()) {
        return engine::SkeletonAnimation::createWithData(it->second);
    }
    return engine::SkeletonAnimation::createWithFile(get_full_skeleton_path(folder, name, compact),
                                                     get_full_atlas_path(folder, name, fullScale),
                                                     scale);
}

// --- screen effects ------------------------------------------------------------

void KelvoDirector::flashScreen(std::function<void()> callback) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) {
        // Calling an empty std::function throws, hence the check here and again inside the
        // sequence.
        if (callback) {
            callback();
        }
        return;
    }
    engine::Sprite* flash = engine::Sprite::create();
    flash->setTextureRect(engine::Rect({0, 0}, scene->getContentSize()));
    flash->setColor(engine::Color3B::white());
    flash->setAnchorPoint({0, 0});
    // With its anchor in the bottom-left corner, a flash of the scene's size at the origin covers
    // the whole scene.
    flash->setPosition(0, 0);
    scene->addChild(flash, kFlashZOrder);
    flash->setOpacity(kFlashStartOpacity);
    // callback is captured by value because it runs about 0.52 s later, long after this method has
    // returned. RemoveSelf stands last, so the flash is already faded out but still in the scene
    // when callback runs.
    flash->runAction(engine::Sequence::create(
        engine::FadeIn::create(kFlashInDuration), engine::DelayTime::create(kFlashHoldDuration),
        engine::FadeOut::create(kFlashOutDuration), engine::CallFunc::create([callback] {
            if (callback) {
                callback();
            }
        }),
        engine::RemoveSelf::create()));
}

} // namespace plinkzar
