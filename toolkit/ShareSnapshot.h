// Draws the share picture off screen and saves it as a PNG: the middle of a
// score share, between the screen flash and the host's share sheet.
//
// The picture is added to the scene (above everything, at z-order 999) with
// its box's lower-left corner at the scene's origin, drawn into a render
// texture of its size in pixels, cleared to transparent black, and taken off
// the scene again before the frame is drawn, so it is never shown. The
// render texture is then saved with its alpha channel and the callback gets
// whether the file was written and its full path.
//
// The callback runs exactly once, on the main thread, always after save()
// returned: on success once the file is written (the encoding runs on a
// worker thread), and on any failure (no picture, no render texture, the
// folder not writable, the disk full) with ok false. So a caller turns its
// input on again in one place whatever happens.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace plinkzar {

class ShareSnapshot {
public:
    /// The picture's file name in the writable folder.
    static constexpr const char* kFileName = "snapshot.png";
    /// Where the picture sits in the scene while it is drawn.
    static constexpr int kZOrder = 999;

    using Callback = std::function<void(bool ok, const std::string& fullPath)>;

    /// Draws `picture` (a node not yet in any parent; its content size is
    /// the file's size in pixels) through `scene` (the running scene, with
    /// its origin at the world's) and saves it as `fileName` (a bare name
    /// goes into the writable folder). The picture is released once drawn
    /// unless the caller retains it.
    static void save(engine::Node* scene, engine::Node* picture, const std::string& fileName,
                     Callback done);
};

} // namespace plinkzar
