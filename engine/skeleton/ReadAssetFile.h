// The first step every skeleton reader shares: finds a file through the
// search paths and reads it whole. A file that is missing or empty gets one
// log line naming it ("<kind> <file>: file not found", "...: empty or
// unreadable") and reads as nothing, so each reader only judges content.
#pragma once

#include <optional>
#include <string>

namespace engine {

/// The content of `file` (its bytes, for text and binary files alike), or
/// nothing after the log line. `fullPath`, when given, receives the path
/// the file was found at.
std::optional<std::string> readAssetFile(const char* kind, const std::string& file,
                                         std::string* fullPath = nullptr);

} // namespace engine
