// What a progress action drives: a node that shows a percentage, such as the
// radial progress display. A node class that wants ProgressTo and
// ProgressFromTo to work on it derives from this as well as from Node.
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
