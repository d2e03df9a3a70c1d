#include "engine/render/SmoothRectangle.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One axis of a snapped box: the pixel run [start, start + length) and
// the share of a pixel covered when the box is thinner than half a pixel.
struct Span {
    int start, length;
    float coverage;
};

Span snapSpan(float a, float b) {
    if (!(b > a)) {
        return {0, 0, 0.0f};
    }
    // Edges a hair off a pixel boundary (float noise such as 1279.99998)
    // land on it.
    constexpr float kNoise = 1.0f / 1024.0f;
    auto start = static_cast<int>(std::floor(a + 0.5f + kNoise));
    auto end = static_cast<int>(std::floor(b + 0.5f + kNoise));
    if (end > start) {
        return {start, end - start, 1.0f};
    }
    return {static_cast<int>(std::floor((a + b) * 0.5f)), 1, std::min(1.0f, b - a)};
}

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

const std::array<int, 30> SmoothRectangle::Mesh::kIndices = {
    0, 1, 2, 2, 1, 3, // inner quad
    4, 5, 0, 0, 5, 1, // rim along the first edge (corners 0 to 1)
    5, 7, 1, 1, 7, 3, // corners 1 to 3
    7, 6, 3, 3, 6, 2, // corners 3 to 2
    6, 4, 2, 2, 4, 0, // corners 2 to 0
};

bool SmoothRectangle::isAxisAligned(const Vec2 c[4]) {
    // Each edge from corner 0 must be horizontal or vertical, and the two
    // must differ; a thousandth of a pixel of slant over the whole edge is
    // invisible.
    constexpr float kSlack = 1e-3f;
    Vec2 e1 = c[1] - c[0];
    Vec2 e2 = c[2] - c[0];
    bool e1Horizontal = std::abs(e1.y) <= kSlack;
    bool e1Vertical = std::abs(e1.x) <= kSlack;
    bool e2Horizontal = std::abs(e2.y) <= kSlack;
    bool e2Vertical = std::abs(e2.x) <= kSlack;
    return (e1Horizontal && e2Vertical) || (e1Vertical && e2Horizontal);
}

SmoothRectangle::Cell SmoothRectangle::snap(float x0, float y0, float x1, float y1) {
    Span x = snapSpan(x0, x1);
    Span y = snapSpan(y0, y1);
    if (x.length == 0 || y.length == 0) {
        return {0, 0, 0, 0, 0.0f};
    }
    return {x.start, y.start, x.length, y.length, x.coverage * y.coverage};
}

bool SmoothRectangle::meshFor(const Vec2 c[4], float halfWidth, Mesh& mesh) {
    Vec2 u = c[1] - c[0];
    Vec2 v = c[2] - c[0];
    float lu = u.length();
    float lv = v.length();
    if (lu < 1e-4f || lv < 1e-4f) {
        return false;
    }
    Vec2 uh = u / lu;
    Vec2 vh = v / lv;
    float sine = std::abs(cross(uh, vh));
    if (sine < 0.05f) {
        return false; // a sliver: its edges almost coincide
    }
    // Moving an edge by d along its normal moves its ends d / sine along
    // the neighbouring edges.
    float step = halfWidth / sine;
    // A rectangle thinner than the fade: the inner quad shrinks to its
    // middle line and fades by the share of a pixel the rectangle covers.
    float insetU = std::min(step, lu * 0.5f);
    float insetV = std::min(step, lv * 0.5f);
    mesh.innerAlpha = std::min(1.0f, lu * sine) * std::min(1.0f, lv * sine);
    const float su[4] = {1, -1, 1, -1}; // along u: corners 0 and 2 move forward
    const float sv[4] = {1, 1, -1, -1}; // along v: corners 0 and 1 move forward
    for (int i = 0; i < 4; ++i) {
        mesh.positions[i] = c[i] + uh * (su[i] * insetU) + vh * (sv[i] * insetV);
        mesh.positions[i + 4] = c[i] - uh * (su[i] * step) - vh * (sv[i] * step);
    }
    return true;
}

} // namespace engine
