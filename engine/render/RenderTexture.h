// An offscreen picture that nodes can be drawn into, then saved as a PNG.
//
// Size in pixels (= points). begin() redirects the Director's renderer to
// the texture until end(); visit(node) draws a node tree there. saveToFile
// reads the pixels at once and encodes the PNG (with its alpha channel) on a
// worker thread; the callback runs on the main thread (through the
// scheduler) once the file is written, with whether it worked and the
// file's full path. It runs exactly once, always after saveToFile returned,
// also when the save fails early (no renderer, pixels unreadable) or the
// file cannot be written (an unwritable folder, a full disk), so a caller
// has one place for both outcomes. The render texture is retained until the
// save finished, so the caller may let go of it. waitForSaves() lets a host
// wait for the files being written: the headless host waits every frame, so
// a save always ends on the same frame of a run, and every host waits
// before it shuts the engine down.
//
// The one file of render/ that knows nodes: it draws a node tree, so its
// source reaches the scene's Node (the header only declares it), and it
// posts the save's end to the main thread through the Director's scheduler.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

#include <functional>
#include <string>

struct SDL_Texture;

namespace engine {

class Node;

class RenderTexture : public Ref {
public:
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Texture2D* getTexture() const { return texture_.get(); }

    /// Starts drawing into the texture, cleared to color.
    void beginWithClear(const Color4B& color);
    /// Draws node (and its subtree) with its own transform, as if it were a scene root.
    void visit(Node* node);
    void end();

    /// filename: a bare name goes into the writable folder; an absolute path
    /// is used as is. Returns whether the write was started; the callback
    /// (may be empty) reports the outcome either way, later, on the main
    /// thread.
    using SaveCallback = std::function<void(bool ok, const std::string& fullPath)>;
    bool saveToFile(const std::string& filename, SaveCallback callback);
    /// The full path saveToFile writes for filename.
    static std::string fullPathForSave(const std::string& filename);
    /// Blocks until every file being written by saveToFile is written; the
    /// callbacks still run from the main thread's queue.
    static void waitForSaves();

private:
    RenderTexture() = default;

    int width_ = 0;
    int height_ = 0;
    RefPtr<Texture2D> texture_;
    SDL_Texture* previousTarget_ = nullptr;
    float previousHeight_ = 0;
    bool drawing_ = false;
};

} // namespace engine
