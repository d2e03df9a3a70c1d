// What every host (the desktop's window and headless driver, the browser's
// page) does with the engine around its own frame: the folders, seed and
// trace of the command line and the picture and font decoders before the
// view exists; the audio, frame size and renderer once it does; the finger
// into the input dispatcher; and the teardown in the order the engine needs
// (scenes and textures before the renderer they were made on, the renderer
// before its window, SDL last).
#pragma once

#include "CommandLine.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {
class Renderer;
struct SurfaceAttributes;
} // namespace engine

namespace desktop {

class HostEngine {
public:
    enum class TouchPhase { Down, Move, Up };

    /// Resource root (the options' folder, else `defaultAssets`), the
    /// writable folder (the options', else `defaultData` when not empty),
    /// the seed, the trace file and the picture and font decoders. False
    /// with a message when the trace cannot be written or the fonts fail.
    static bool startServices(const HostOptions& options, const std::string& defaultAssets,
                              const std::string& defaultData, std::string& error);
    /// Asks SDL for the drawing surface the application wants (bits per
    /// channel, depth and stencil); before the window is made.
    static void applySurfaceAttributes(const engine::SurfaceAttributes& attributes);
    /// A renderer for a window: with `acceleratedFlags` (SDL_RendererFlags;
    /// 0 asks for none) where the platform has one, else SDL's software
    /// renderer; blending on, smooth scaling. Null with a message when
    /// neither can be made. `accelerated` tells which one it is.
    static SDL_Renderer* makeWindowRenderer(SDL_Window* window, unsigned acceleratedFlags,
                                            bool& accelerated, std::string& error);
    /// Opens the audio (silent: no device) and gives the Director the frame
    /// size and the renderer (not owned; it must outlive the run).
    static void attachView(const HostOptions& options, engine::Renderer* renderer, bool silent);
    /// A touch of the one finger at a point in points, origin bottom-left.
    static void touch(TouchPhase phase, float x, float y);
    /// Tears the engine and the view down; every pointer may be null and is
    /// null afterwards.
    static void shutdown(std::unique_ptr<engine::Renderer>& renderer, SDL_Renderer*& sdlRenderer,
                         SDL_Surface*& surface, SDL_Window*& window);
};

} // namespace desktop
