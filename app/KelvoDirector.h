// The display profile of the device: its size class ("SD", "HD", "HDR"), the
// resource folder and content scale factor of that class, and the scale the
// physics shapes are read at. Also the cache of skeletal-animation data and
// the white screen flash before a screenshot share.
//
// No design resolution is set anywhere: the design size is the frame size
// in pixels, and art drawn for a 320, 768 or 1536 pixel wide screen is
// brought to the device by the content scale factor alone (80 % of the width
// for the two smaller classes, the full width for the largest).
//
// The device size is copied from the view the first time it is asked for
// and kept; the size class reads the view's frame again only to tell a
// landscape frame, which is classified by its height.
//
// Skeletal animations are a skeleton file ("<folder><name>.skel" compact,
// ".json" otherwise) and an atlas in a scale sub-folder chosen by the size
// class ("<folder><scale>/<name>.atlas"). Animations that appear often are
// preloaded: their data is read once and shared by every node made from it,
// so making one never opens a file. The cache keeps the first data entered
// under a name for the life of the process; it records what the readers
// gave, without judging it (the readers log a missing or damaged file, and
// a node over no data is valid and shows nothing).
#pragma once

#include "engine/core/Types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
class SkeletonData;
} // namespace engine

namespace plinkzar {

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

    // --- skeletal animations -----------------------------------------------
    /// The atlas sub-folder of a size class: "1" (class 3 at full scale),
    /// "0.25" (class 1), "0.5" otherwise.
    static std::string atlasScaleFolder(int sizeType, bool fullScale);
    /// "<folder><name>.skel" (compact) or "<folder><name>.json".
    static std::string skeletonFileName(const std::string& folder, const std::string& name,
                                        bool compact);
    /// "<folder><scale folder>/<name>.atlas" for this device's size class.
    std::string atlasFileName(const std::string& folder, const std::string& name, bool fullScale);

    /// The skeleton file resolved through the search paths (the size-class
    /// folder first, then the asset root); the name itself when no file has
    /// it, so that a reader's message names what is missing.
    std::string get_full_skeleton_path(const std::string& folder, const std::string& name,
                                       bool compact);
    /// The atlas file, resolved the same way.
    std::string get_full_atlas_path(const std::string& folder, const std::string& name,
                                    bool fullScale);

    /// Reads the atlas and the skeleton data (at scale 1) and enters the data
    /// under name, unless the name already has an entry, which is kept.
    void preload_spine_json_data(const std::string& folder, const std::string& name, bool compact,
                                 bool fullScale);
    /// The cached data of name, or null.
    std::shared_ptr<engine::SkeletonData> get_spine_data_from_cache(const std::string& name) const;
    /// A new (autoreleased) animation node: over the cached data when name
    /// is cached (no file is read; the node shares the data), else read from
    /// the files at `scale`, owning what it read and caching nothing.
    engine::SkeletonAnimation* get_spine_skeleton_animation(const std::string& folder,
                                                            const std::string& name, bool compact,
                                                            bool fullScale, float scale = 1.0f);

    // --- screen effects -----------------------------------------------------
    /// Flashes the running scene white (0.02 s up to full, 0.1 s held, 0.4 s
    /// fading out), then calls callback (may be empty) and removes the flash.
    /// Without a running scene there is nothing to flash: the callback runs
    /// at once, so the caller's flow goes on.
    void flashScreen(std::function<void()> callback);

    /// z-order of the flash in the scene, above every overlay.
    static constexpr int kFlashZOrder = 101;
    static constexpr uint8_t kFlashStartOpacity = 100;
    static constexpr float kFlashInDuration = 0.02f;
    static constexpr float kFlashHoldDuration = 0.1f;
    static constexpr float kFlashOutDuration = 0.4f;

protected:
    KelvoDirector() = default;

private:
    engine::Size deviceSize_;
    std::map<std::string, std::shared_ptr<engine::SkeletonData>> skeletonCache_;
};

} // namespace plinkzar
