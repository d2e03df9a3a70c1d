/*
 * Moves one local class reference between owners under the rule that a null class_ means there is
 * nothing to delete, so a moved-from object is destroyed without effect.
 */
#include "engine/jni/JniStaticMethod.h"

#include <utility>

namespace engine {

JniStaticMethod::JniStaticMethod(JNIEnv* env, jclass javaClass, jmethodID method)
    : env_(env), class_(javaClass), method_(method) {}

JniStaticMethod::~JniStaticMethod() {
    reset();
}

JniStaticMethod::JniStaticMethod(JniStaticMethod&& other) noexcept
    : env_(std::exchange(other.env_, nullptr)), class_(std::exchange(other.class_, nullptr)),
      method_(std::exchange(other.method_, nullptr)) {}

JniStaticMethod& JniStaticMethod::operator=(JniStaticMethod&& other) noexcept {
    if (this != &other) {
        // Frees the reference held so far, which the next lines overwrite; on self-assignment this
        // would delete the very class being kept.
        reset();
        env_ = std::exchange(other.env_, nullptr);
        class_ = std::exchange(other.class_, nullptr);
        method_ = std::exchange(other.method_, nullptr);
    }
    return *this;
}

void JniStaticMethod::reset() {
    if (env_ != nullptr && class_ != nullptr) {
        env_->DeleteLocalRef(class_);
    }
    class_ = nullptr;
}

} // namespace engine
