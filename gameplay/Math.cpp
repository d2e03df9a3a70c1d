/*
 * Turns two points into an angle in double precision; equal points give atan2(0, 0) = 0, hence
 * 360.
 */
#include "gameplay/Math.h"

#include <cmath>

namespace plinkzar {

double Math::pointPairToBearingDegrees(const engine::Vec2& a, const engine::Vec2& b) {
    double radians = std::atan2(double(b.y) - double(a.y), double(b.x) - double(a.x));
    double degrees = radians * 57.29577951308232;
    return degrees > 0.0 ? degrees : degrees + 360.0;
}

} // namespace plinkzar
