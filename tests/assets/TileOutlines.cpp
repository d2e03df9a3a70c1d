/*
 * Turns an XML property list into a tree of nodes and supplies the geometry for checking the
 * polygons written in it. readPlist loads the document and hands its root value to readValue,
 * which recurses through dictionaries and arrays. A failure at any depth fills *error once and
 * passes up as an empty result, so error must point to a string. Numbers stay as text in the tree,
 * and parsePoint converts the point strings when asked. The two polygon functions work on bare
 * vertex lists and know nothing of the tree.
 */
#include "TileOutlines.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace assets_test {

const PlistNode* PlistNode::find(const std::string& key) const {
    // The first match wins when a key occurs twice. A node that is not a dictionary has no
    // entries, so the search gives nullptr there too.
    for (const auto& [name, value] : entries) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

namespace {

std::optional<PlistNode> readValue(const tinyxml2::XMLElement* element, std::string* error) {
    const std::string tag = element->Name();
    PlistNode node;
    // GetText gives null for an element without leading text, such as an empty string, and that
    // must not reach std::string.
    const char* text = element->GetText();
    node.text = text ? text : "";
    if (tag == "dict") {
        node.kind = PlistNode::Kind::Dictionary;
        for (const auto* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            if (std::string(child->Name()) != "key") {
                *error = "a <dict> entry without a <key>";
                return std::nullopt;
            }
            const char* key = child->GetText();
            const auto* valueElement = child->NextSiblingElement();
            if (!valueElement) {
                *error = std::string("no value for the key ") + (key ? key : "");
                return std::nullopt;
            }
            auto value = readValue(valueElement, error);
            if (!value) {
                return std::nullopt;
            }
            node.entries.emplace_back(key ? key : "", std::move(*value));
            // The value has been consumed, so the loop's own step now lands on the next key.
            child = valueElement;
        }
    } else if (tag == "array") {
        node.kind = PlistNode::Kind::Array;
        for (const auto* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            auto value = readValue(child, error);
            if (!value) {
                return std::nullopt;
            }
            node.items.push_back(std::move(*value));
        }
    } else if (tag == "string") {
        node.kind = PlistNode::Kind::String;
    } else if (tag == "integer") {
        node.kind = PlistNode::Kind::Integer;
    } else if (tag == "real") {
        node.kind = PlistNode::Kind::Real;
    } else if (tag == "true" || tag == "false") {
        node.kind = PlistNode::Kind::Boolean;
        // These elements are empty, so the tag itself carries the value.
        node.text = tag;
    } else {
        *error = "unknown element <" + tag + ">";
        return std::nullopt;
    }
    return node;
}

} // namespace

std::optional<PlistNode> readPlist(const std::string& path, std::string* error) {
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        *error = "cannot read " + path + ": " + document.ErrorStr();
        return std::nullopt;
    }
    const auto* plist = document.FirstChildElement("plist");
    const auto* root = plist ? plist->FirstChildElement() : nullptr;
    if (!root) {
        *error = path + " has no <plist> root value";
        return std::nullopt;
    }
    return readValue(root, error);
}

std::optional<Vertex> parsePoint(const std::string& text) {
    // The shortest point has five characters, as in "{1,2}".
    if (text.size() < 5 || text.front() != '{' || text.back() != '}') {
        return std::nullopt;
    }
    const size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return std::nullopt;
    }
    const std::string xs = text.substr(1, comma - 1);
    // In "{71.03,-100}" the comma is at 6 and the size is 12, so x is the 5 characters from 1 and
    // y the 4 from 7.
    const std::string ys = text.substr(comma + 1, text.size() - comma - 2);
    char* end = nullptr;
    const double x = std::strtod(xs.c_str(), &end);
    // strtod must stop at the terminator, or something other than a number is left over. An empty
    // string would pass that test, hence the separate check.
    if (xs.empty() || *end != '\0') {
        return std::nullopt;
    }
    const double y = std::strtod(ys.c_str(), &end);
    if (ys.empty() || *end != '\0') {
        return std::nullopt;
    }
    return Vertex{x, y};
}

double signedDistance(const std::vector<Vertex>& polygon, Vertex p) {
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex a = polygon[i];
        const Vertex b = polygon[(i + 1) % polygon.size()];
        const double ex = b.x - a.x;
        const double ey = b.y - a.y;
        const double length = std::hypot(ex, ey);
        // Left of a counter-clockwise edge is inside.
        const double side = (ex * (p.y - a.y) - ey * (p.x - a.x)) / length;
        // The smallest side decides, as one edge with p on its right puts p outside. Beyond a
        // corner this is the distance to an edge's line, not to the corner: for the square from -1
        // to 1, point (3, 3) gives -2.
        nearest = std::min(nearest, side);
    }
    return nearest;
}

bool isConvexCounterClockwise(const std::vector<Vertex>& polygon) {
    if (polygon.size() < 3) {
        return false;
    }
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex a = polygon[i];
        const Vertex b = polygon[(i + 1) % polygon.size()];
        const Vertex c = polygon[(i + 2) % polygon.size()];
        // The cross product of two successive edges is positive for a left turn. (-1,-1), (1,-1),
        // (1,1) gives 2 * 2 - 0 * 0 = 4.
        const double turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // The small margin also rejects repeated vertices and three in a straight line, whose turn
        // is zero.
        if (turn <= 1e-9) {
            return false;
        }
    }
    return true;
}

} // namespace assets_test
