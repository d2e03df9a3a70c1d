#include "app/KelvoDirector.h"

#include "engine/director/Director.h"

namespace {

// Widths the art of each class is drawn for, and the share of the screen
// width it spans.
constexpr float kArtWidthSD = 320;
constexpr float kArtWidthHD = 768;
constexpr float kArtWidthHDR = 1536;
constexpr float kSmallClassCoverage = 0.8f;

} // namespace

std::shared_ptr<KelvoDirector> KelvoDirector::getInstance() {
    static std::shared_ptr<KelvoDirector> instance(new KelvoDirector());
    return instance;
}

KelvoDirector::~KelvoDirector() = default;

engine::Size KelvoDirector::getDeviceSize() {
    if (deviceSize_.width == 0 && deviceSize_.height == 0) {
        deviceSize_ = engine::Director::getInstance().getWinSize();
    }
    return deviceSize_;
}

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

float KelvoDirector::getPhysicsParserPtmFactor() {
    return ptmFactorFor(getDeviceSizeType(),
                        engine::Director::getInstance().getContentScaleFactor());
}
