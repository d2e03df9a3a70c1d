// The Java VM of a JNI test process: created on first use with the given
// class path, handed to the engine's JNI helper, and kept until the process
// ends (a process can create only one VM). Runs with -Xcheck:jni so that a
// misuse of JNI fails loudly, and with a small heap, since ctest runs many
// test processes side by side.
#pragma once

#include <jni.h>
#include <string>
#include <vector>

namespace plinkzar_test {

class EmbeddedJvm {
public:
    /// The calling thread's environment; the first call creates the VM with
    /// classPath and any further options (later calls ignore both). Null if
    /// the VM cannot be created.
    static JNIEnv* env(const std::string& classPath, const std::vector<std::string>& options = {});
    static JavaVM* vm();
};

} // namespace plinkzar_test
