// JSON from outside bytes (a save file, an asset) read without letting its
// nesting exhaust the stack. RapidJSON's usual parser recurses once per
// level, and so do writing a document back and walking it: a file holding a
// few hundred thousand '[' crashed the skeleton reader. This parser keeps
// its own stack on the heap (RapidJSON's iterative mode), and a document
// nested deeper than kMaxDepth reads as malformed; no file of the game
// comes near (the skeleton exports nest six levels).
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace engine {

class JsonText {
public:
    /// Arrays and objects within one another, at the most.
    static constexpr int kMaxDepth = 64;

    /// Parses text into out. Returns "" when it is one JSON value nested no
    /// deeper than kMaxDepth; else what is wrong ("Invalid value. at byte
    /// 3", "nested deeper than 64 levels"), and out is then a null value.
    static std::string parse(const std::string& text, rapidjson::Document& out);
};

} // namespace engine
