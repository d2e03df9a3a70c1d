// Reads the tile outlines file (physics/shapes.plist, Apple's XML property
// list) into a plain tree, checking each value's type on the way, so that a
// test can walk it and name exactly what is missing or malformed.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace assets_test {

/// One value of a property list.
struct PlistNode {
    enum class Kind { Dictionary, Array, String, Integer, Real, Boolean };
    Kind kind = Kind::String;
    std::string text;                                       // scalars, as written
    std::vector<std::pair<std::string, PlistNode>> entries; // dictionaries, in file order
    std::vector<PlistNode> items;                           // arrays

    /// The dictionary entry under key, or nullptr.
    const PlistNode* find(const std::string& key) const;
};

/// The root value of the property list at path, or nothing (with a reason in
/// *error) when the file cannot be read or is not a well-formed plist.
std::optional<PlistNode> readPlist(const std::string& path, std::string* error);

struct Vertex {
    double x, y;
};

/// Parses a point string "{x,y}"; nothing unless the whole text is one.
std::optional<Vertex> parsePoint(const std::string& text);

/// Signed distance from p to the edges of a convex polygon given counter-
/// clockwise: positive inside, negative outside.
double signedDistance(const std::vector<Vertex>& polygon, Vertex p);

/// Whether the polygon is convex, counter-clockwise and not degenerate.
bool isConvexCounterClockwise(const std::vector<Vertex>& polygon);

} // namespace assets_test
