// Works out how an untextured rectangle is drawn with smooth (anti-aliased)
// edges; the Renderer turns the result into SDL calls.
//
// Two shapes, two methods:
// - A rectangle whose edges run along the pixel grid has no stair steps to
//   smooth: each edge is snapped to the nearest pixel boundary, so it lands
//   within half a pixel of where it belongs and two rectangles that share
//   an edge meet without a seam (blending both partly covered edge pixels
//   would leave a darker line where they meet). Snapping here, not in SDL,
//   also keeps edges from losing a row: SDL's software renderer cuts a
//   fractional rectangle's origin and size to whole pixels separately, so a
//   rectangle from y 0 to 127.44 drew rows 1 to 127 only, and what lay
//   under its bottom row showed through. A rectangle thinner than half a
//   pixel keeps one pixel, faded by the share of it that it covers.
// - Any other (rotated or skewed) rectangle becomes a feathered mesh: an
//   inner quad a little inside the edges at full opacity, and a rim as far
//   outside them that fades to transparent. Half a pixel each way, sampled
//   at the pixel centres, is box-filter coverage; the rectangle keeps its
//   size, since the fade is centred on the true edge.
//
// Coordinates are pixels of the output, y down (SDL's), after the node's
// transform and the frame's flip.
#pragma once

#include "engine/core/Types.h"

#include <array>

namespace engine {

class SmoothRectangle {
public:
    /// A whole-pixel rectangle and the opacity it is drawn with (0..1).
    struct Cell {
        int x, y, w, h;
        float coverage;
    };
    /// The feathered mesh: vertices 0 to 3 inner (in the corner order of
    /// the input), 4 to 7 outer; the inner ones carry `innerAlpha` (0..1 of
    /// the colour's opacity), the outer ones are transparent.
    struct Mesh {
        std::array<Vec2, 8> positions;
        float innerAlpha = 1.0f;
        static const std::array<int, 30> kIndices;
    };

    /// True when the four corners (bottom-left, bottom-right, top-left,
    /// top-right of the rectangle) bound a box with edges along the axes,
    /// in any order (a rotation by a multiple of 90 degrees or a mirror).
    static bool isAxisAligned(const Vec2 corners[4]);
    /// The box [x0, x1) x [y0, y1) on whole pixels; an empty box gives an
    /// empty cell.
    static Cell snap(float x0, float y0, float x1, float y1);
    /// The feathered mesh of a parallelogram with those corners, its fade
    /// running halfWidth pixels to either side of each edge (0.5 is box
    /// filtering); false when it is degenerate (no area, or edges almost
    /// parallel).
    static bool meshFor(const Vec2 corners[4], float halfWidth, Mesh& mesh);
};

} // namespace engine
