// What a progress action drives: a node that shows a percentage, such as the
// radial progress display. A node class that wants ProgressTo and
// ProgressFromTo to work on it derives from this as well as from Node. It
// lives with the nodes, not the actions, so that the scene layer never
// reaches up into the actions to declare what it offers them.
#pragma once

namespace engine {

class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    /// 0 to 100.
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

} // namespace engine
