// The host bridge through the Java VM: each call finds the static method of
// the host class with the engine's JNI helper (which attaches the thread if
// needed), makes a Java string of every text, calls, and lets go of every
// local reference it made. A Java exception thrown by the host method is
// cleared (and logged by the helper) so that it cannot poison the next call.
// When the VM cannot make a string (it is out of memory), the host method is
// not called at all: the call reports false, as not made, with one line.
#pragma once

#include "platform/HostBridge.h"

#include <string>

namespace plinkzar::platform {

class JniHostBridge : public HostBridge {
public:
    /// classPath: JNI class path with "/" separators (the host activity by
    /// default).
    explicit JniHostBridge(std::string classPath);
    JniHostBridge();

    bool callVoid(const char* method, const char* signature,
                  std::span<const char* const> texts) override;
    std::optional<bool> callBool(const char* method, const char* signature) override;

    const std::string& getClassPath() const { return classPath_; }

private:
    std::string classPath_;
};

} // namespace plinkzar::platform
