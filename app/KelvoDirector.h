// The display profile of the device: its size class ("SD", "HD", "HDR"), the
// resource folder and content scale factor of that class, and the scale the
// physics shapes are read at.
//
// No design resolution is set anywhere: the design size is the frame size
// in pixels, and art drawn for a 320, 768 or 1536 pixel wide screen is
// brought to the device by the content scale factor alone (80 % of the width
// for the two smaller classes, the full width for the largest).
//
// The device size is copied from the view the first time it is asked for
// and kept; the size class reads the view's frame again only to tell a
// landscape frame, which is classified by its height.
#pragma once

#include "engine/core/Types.h"

#include <memory>
#include <string>
#include <vector>

class KelvoDirector {
public:
    /// Size classes returned by getDeviceSizeType().
    static constexpr int kSizeSD = 1;
    static constexpr int kSizeHD = 2;
    static constexpr int kSizeHDR = 3;

    /// The single instance, created on the first call. Main thread only.
    static std::shared_ptr<KelvoDirector> getInstance();
    virtual ~KelvoDirector();

    /// The device size in pixels, copied from the view on first use.
    engine::Size getDeviceSize();
    /// 1 ("SD") up to 320 pixels across, 2 ("HD") up to 768, 3 ("HDR") above.
    int getDeviceSizeType();
    /// The resource folder of the size class, as the one search path.
    std::vector<std::string> getResourceSearchPaths();
    /// Pixels of art per point for this device.
    float getContentScaleFactor();
    /// The factor the physics shapes file is read at: the installed content
    /// scale factor × 4, 2 or 1 for the classes 1, 2, 3.
    float getPhysicsParserPtmFactor();

    // The rules above as plain functions of their inputs.
    /// The class of a device size; `frame` is the view's frame size.
    static int sizeTypeFor(const engine::Size& device, const engine::Size& frame);
    /// {"SD"}, {"HD"} or {"HDR"}; empty for any other value.
    static std::vector<std::string> searchPathsFor(int sizeType);
    /// 320 ÷ (0.8 w), 768 ÷ (0.8 w) or 1536 ÷ w; 1 for a width of 0 or less.
    static float contentScaleFactorFor(int sizeType, float deviceWidth);
    static float ptmFactorFor(int sizeType, float installedContentScale);

protected:
    KelvoDirector() = default;

private:
    engine::Size deviceSize_;
};
