// The way out to the host: calls a static host method by name and JNI
// signature. NativeHelper sends every outbound call through the one
// installed bridge, so the same NativeHelper and PlatformManager code runs
// on Android (JniHostBridge, through the Java VM) and on a computer (the
// desktop host, which answers the same methods itself).
//
// A bridge reports whether the method exists: a method the host lacks, or
// whose signature differs, is not called at all, and the caller treats the
// call as a no-op.
#pragma once

#include <optional>
#include <span>

namespace plinkzar::platform {

class HostBridge {
public:
    virtual ~HostBridge() = default;

    /// Calls a void method whose parameters are `texts.size()` strings, in
    /// order (UTF-8, never null). False when the call was not made: the host
    /// lacks the method, or a text could not be handed over.
    virtual bool callVoid(const char* method, const char* signature,
                          std::span<const char* const> texts) = 0;
    /// Calls a method without parameters that returns a boolean; empty when
    /// the host lacks it.
    virtual std::optional<bool> callBool(const char* method, const char* signature) = 0;
};

} // namespace plinkzar::platform
