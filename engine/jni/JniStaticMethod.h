// A static Java method found through the JNI helper, ready to be called: the
// calling thread's JNI environment, a local reference to the method's class
// and the method id.
//
// It owns the local class reference and deletes it when it goes out of
// scope, so a caller can return early without leaking: on a native thread
// that the helper attached, local references are only freed when the thread
// detaches, and a loop of host calls would otherwise fill the table.
// Move-only; use it on the thread that found it (JNI environments are per
// thread) and do not keep it beyond the call it was found for.
#pragma once

#include <jni.h>

namespace engine {

class JniStaticMethod {
public:
    /// Takes ownership of the local reference `javaClass`.
    JniStaticMethod(JNIEnv* env, jclass javaClass, jmethodID method);
    ~JniStaticMethod();
    JniStaticMethod(JniStaticMethod&& other) noexcept;
    JniStaticMethod& operator=(JniStaticMethod&& other) noexcept;
    JniStaticMethod(const JniStaticMethod&) = delete;
    JniStaticMethod& operator=(const JniStaticMethod&) = delete;

    /// The environment of the thread that looked the method up.
    JNIEnv* env() const { return env_; }
    /// A local reference, valid while this object lives.
    jclass javaClass() const { return class_; }
    jmethodID method() const { return method_; }

private:
    void reset();

    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
};

} // namespace engine
