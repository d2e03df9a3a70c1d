// Measures of how a flat shape's edges look in a picture, for tests that
// check drawing by its finish rather than by exact pixels.
//
// The picture is given as a luminance function over a box of pixels; the
// shape has one flat luminance and the ground around it another. A pixel is
// "shape" or "ground" within a tolerance of either level, "intermediate"
// otherwise. A stair-stepped edge is shape pixels touching ground pixels;
// a smooth one passes through intermediate pixels.
#pragma once

#include <cmath>
#include <functional>

namespace edge_test {

struct EdgeCount {
    int intermediate = 0; // pixels between the two levels
    int hardSteps = 0;    // shape pixels with a ground pixel beside them
    /// Coverage of the shape summed over the box, in pixels.
    double area = 0;

    /// The share of edge pixels that are intermediate (1 when smooth).
    double smoothShare() const {
        int all = intermediate + hardSteps;
        return all == 0 ? 0.0 : static_cast<double>(intermediate) / all;
    }
};

/// lum(x, y) for x0 <= x < x1, y0 <= y < y1; shape and ground levels.
inline EdgeCount countEdges(const std::function<double(int, int)>& lum, int x0, int y0, int x1,
                            int y1, double shape, double ground, double tolerance = 6.0) {
    enum Kind { Ground, Shape, Between };
    auto kind = [&](int x, int y) {
        double l = lum(x, y);
        if (std::abs(l - shape) <= tolerance) {
            return Shape;
        }
        if (std::abs(l - ground) <= tolerance) {
            return Ground;
        }
        return Between;
    };
    EdgeCount count;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            double l = lum(x, y);
            double c = (l - ground) / (shape - ground);
            count.area += std::fmin(1.0, std::fmax(0.0, c));
            Kind k = kind(x, y);
            if (k == Between) {
                ++count.intermediate;
            } else if (k == Shape) {
                bool touchesGround = (x > x0 && kind(x - 1, y) == Ground) ||
                                     (x + 1 < x1 && kind(x + 1, y) == Ground) ||
                                     (y > y0 && kind(x, y - 1) == Ground) ||
                                     (y + 1 < y1 && kind(x, y + 1) == Ground);
                count.hardSteps += touchesGround ? 1 : 0;
            }
        }
    }
    return count;
}

/// Luminance of an 8-bit colour (Rec. 601 weights).
inline double luminance(int r, int g, int b) {
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

} // namespace edge_test
