// The engine's JNI helper: the one place that holds the Java VM and finds
// static Java methods for native code.
//
// The VM is handed in once (JNI_OnLoad on Android, the test's embedded VM
// here). A lookup attaches the calling thread to the VM when it is not yet
// attached; such a thread is detached again when it ends, so native worker
// threads do not leave dead Java threads behind. Failures (no VM, class or
// method missing, a different signature) come back as an empty result after
// one log line; the Java exception the VM raised for them is cleared, since
// any further JNI call with an exception pending is undefined.
//
// Texts: Java strings are made from standard UTF-8 through UTF-16, not with
// NewStringUTF, whose "modified UTF-8" has no four-byte form: an emoji in a
// text would be rejected (and abort the app under CheckJNI). Bytes that are
// not UTF-8 become U+FFFD.
#pragma once

#include "engine/jni/JniStaticMethod.h"

#include <jni.h>
#include <optional>
#include <string>

namespace engine {

class JniHelper {
public:
    /// Installs the VM (nullptr forgets it). The VM must outlive every later
    /// call; set nullptr before destroying it.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    /// The calling thread's environment, attaching the thread if needed;
    /// nullptr without a VM or when attaching fails.
    static JNIEnv* getEnv();

    /// Finds the static method `name` with JNI `signature` of the class
    /// `classPath` ("/" separators, e.g. "org/example/Host"). Empty on failure
    /// (logged); no Java exception is left pending either way.
    static std::optional<JniStaticMethod> findStaticMethod(const char* classPath, const char* name,
                                                           const char* signature);

    /// A new local Java string holding the UTF-8 text (nullptr reads as "").
    /// Returns nullptr only when the VM is out of memory.
    static jstring newString(JNIEnv* env, const char* utf8);
    /// The Java string as standard UTF-8 ("" for nullptr).
    static std::string toString(JNIEnv* env, jstring text);

    /// If a Java exception is pending: describes it on stderr, clears it,
    /// logs one line naming `context` and returns true.
    static bool clearException(JNIEnv* env, const char* context);
};

} // namespace engine
