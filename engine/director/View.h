// The drawing surface the Director draws into, as the game's launch sees it:
// a named view over the host's frame, with the design resolution the game
// lays itself out in.
//
// The host owns the real surface (a window, an offscreen picture, the
// phone's surface) and sets the Director's frame size before the launch; a
// view is made over that frame and installed in the Director, which holds
// it (reference counted) until it is replaced or reset. The engine draws at
// the frame size: the game keeps its design size equal to the frame size in
// pixels, so positions are fractions of the visible size and art sizes
// follow from the content scale factor. A design size other than the frame
// size is recorded but changes nothing on screen.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <string>

namespace engine {

/// How a design size is fitted into the frame.
enum class ResolutionPolicy {
    ShowAll, ///< the whole design is shown, scaled uniformly, bars where needed
};

class View : public Ref {
public:
    /// A view over the host's frame (the Director's frame size); null when
    /// the host has made no frame (an empty frame size). name may be empty.
    static View* create(const std::string& name);

    const std::string& getViewName() const { return name_; }
    /// The frame in pixels when the view was made.
    Size getFrameSize() const { return frameSize_; }

    /// Points of the game's layout across the frame; the frame size until
    /// set.
    void setDesignResolutionSize(const Size& size, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

private:
    View() = default;
    std::string name_;
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
};

} // namespace engine
