/*
 * Each call looks the method up anew under the stored class path and keeps no method id between
 * calls. A failed lookup ends the call before any string is made, as false or an empty optional.
 * Otherwise the lookup result supplies the environment, class and method id for the call itself.
 */
#include "platform/JniHostBridge.h"

#include "engine/core/Log.h"
#include "engine/jni/JniHelper.h"
#include "platform/HostActivityClass.h"

#include <utility>
#include <vector>

namespace plinkzar::platform {

JniHostBridge::JniHostBridge(std::string classPath) : classPath_(std::move(classPath)) {}

JniHostBridge::JniHostBridge() : classPath_(kHostActivityClass) {}

bool JniHostBridge::callVoid(const char* method, const char* signature,
                             std::span<const char* const> texts) {
    auto found = engine::JniHelper::findStaticMethod(classPath_.c_str(), method, signature);
    if (!found) {
        return false;
    }
    JNIEnv* env = found->env();
    std::vector<jvalue> args;
    args.reserve(texts.size());
    bool complete = true;
    for (const char* text : texts) {
        // After the first failed string no further one is attempted, but a null entry is still
        // added. With three texts and a failure on the second, args holds {reference, null, null}:
        // the host call is skipped and the cleanup loop deletes just the first reference.
        jvalue value{};
        value.l = complete ? engine::JniHelper::newString(env, text) : nullptr;
        complete = complete && value.l != nullptr;
        args.push_back(value);
    }
    if (complete) {
        env->CallStaticVoidMethodA(found->javaClass(), found->method(), args.data());
        engine::JniHelper::clearException(env, method);
    } else {
        engine::log("host call %s not made: the VM could not make a Java string of its text",
                    method);
    }
    for (const jvalue& value : args) {
        if (value.l != nullptr) {
            env->DeleteLocalRef(value.l);
        }
    }
    return complete;
}

std::optional<bool> JniHostBridge::callBool(const char* method, const char* signature) {
    auto found = engine::JniHelper::findStaticMethod(classPath_.c_str(), method, signature);
    if (!found) {
        return std::nullopt;
    }
    JNIEnv* env = found->env();
    jboolean result = env->CallStaticBooleanMethod(found->javaClass(), found->method());
    // A method that threw does exist, so the answer is false and not an empty optional.
    if (engine::JniHelper::clearException(env, method)) {
        return false;
    }
    return result != JNI_FALSE;
}

} // namespace plinkzar::platform
