// The root of what is on screen. The Director runs one scene at a time.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

public:
    /// Prefer the factories; the constructor leaves the object uninitialised.
    Scene() = default;

protected:
};

} // namespace engine
