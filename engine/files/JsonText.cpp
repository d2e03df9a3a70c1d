/*
 * Parses JSON text with RapidJSON's iterative parser, then measures the finished tree without
 * recursion, and turns a syntax error or too deep a tree into a message and a null document.
 */
#include "engine/files/JsonText.h"

#include <rapidjson/error/en.h>

#include <utility>
#include <vector>

namespace engine {

namespace {

// The deepest nesting of arrays and objects in value, walked with a stack of
// our own; stops counting past limit.
int depthOf(const rapidjson::Value& value, int limit) {
    // The root starts at 1 and scalars add nothing: a bare number gives 0, "[]" gives 1 and
    // "[[1]]" gives 2.
    std::vector<std::pair<const rapidjson::Value*, int>> pending{{&value, 1}};
    int deepest = 0;
    while (!pending.empty()) {
        auto [v, depth] = pending.back();
        pending.pop_back();
        if (!v->IsArray() && !v->IsObject()) {
            continue;
        }
        if (depth > deepest) {
            deepest = depth;
            // Children are queued one level below their parent, so the first depth past the limit
            // is limit + 1; the rest of the tree need not be visited.
            if (deepest > limit) {
                return deepest;
            }
        }
        if (v->IsArray()) {
            for (const rapidjson::Value& item : v->GetArray()) {
                pending.emplace_back(&item, depth + 1);
            }
        } else {
            for (const auto& member : v->GetObject()) {
                pending.emplace_back(&member.value, depth + 1);
            }
        }
    }
    return deepest;
}

} // namespace

std::string JsonText::parse(const std::string& text, rapidjson::Document& out) {
    out.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (out.HasParseError()) {
        std::string why = std::string(rapidjson::GetParseError_En(out.GetParseError())) +
                          " at byte " + std::to_string(out.GetErrorOffset());
        out.SetNull();
        return why;
    }
    // Runs on a complete tree, because the iterative parser itself accepts such nesting.
    if (depthOf(out, kMaxDepth) > kMaxDepth) {
        out.SetNull();
        return "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    }
    return {};
}

} // namespace engine
