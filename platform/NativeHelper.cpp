#include "platform/NativeHelper.h"

#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "platform/HostContract.h"

#if PLINKZAR_HAVE_JNI
#include "engine/jni/JniHelper.h"
#include "platform/HostEntryPoints.h"
#include "platform/JniHostBridge.h"
#endif // PLINKZAR_HAVE_JNI

#include <string>
#include <utility>
#include <vector>

namespace plinkzar::platform {

namespace {

struct Slots {
    NativeHelper::ShareCallback shareCallback;
    NativeHelper::HeyzapCallback callBackForHeyzap;
    std::shared_ptr<HostBridge> bridge;
};

// Created on first use and kept until the process ends, like the slots'
// contents themselves.
Slots& slots() {
    static Slots* s = new Slots();
    return *s;
}

#if !PLINKZAR_HAVE_JNI
// A build without a Java VM has no host activity: it lacks every method.
class NoHost : public HostBridge {
public:
    bool callVoid(const char*, const char*, std::span<const char* const>) override { return false; }
    std::optional<bool> callBool(const char*, const char*) override { return std::nullopt; }
};
#endif

HostBridge& bridge() {
    Slots& s = slots();
    if (!s.bridge) {
#if PLINKZAR_HAVE_JNI
        s.bridge = std::make_shared<JniHostBridge>();
#else
        s.bridge = std::make_shared<NoHost>();
#endif
    }
    return *s.bridge;
}

const char* orEmpty(const char* s) {
    return s != nullptr ? s : "";
}

std::string textList(std::initializer_list<const char*> texts) {
    std::string out = "[";
    for (const char* text : texts) {
        if (out.size() > 1) {
            out += ",";
        }
        out += engine::jsonQuote(orEmpty(text));
    }
    out += "]";
    return out;
}

void traceCall(const char* method, const std::string& args) {
    engine::Trace::event("host_call", {{"method", orEmpty(method)}, {"args", args}});
}

void callVoid(const char* name, std::initializer_list<const char*> texts, const char* signature) {
    traceCall(name, textList(texts));
    if (name == nullptr) {
        return;
    }
    std::vector<const char*> args;
    for (const char* text : texts) {
        args.push_back(orEmpty(text));
    }
    bridge().callVoid(name, signature, args);
}

} // namespace

void NativeHelper::callFunc(const char* name) {
    callVoid(name, {}, HostContract::kNoArguments);
}

void NativeHelper::callFuncStr(const char* name, const char* a, const char* b) {
    callVoid(name, {a, b}, HostContract::kTwoTexts);
}

bool NativeHelper::getBoolFromFunc(const char* name) {
    traceCall(name, "[]");
    if (name == nullptr) {
        return false;
    }
    return bridge().callBool(name, HostContract::kBoolResult).value_or(false);
}

void NativeHelper::callFuncForHeyzapWithCallback(const char* name, HeyzapCallback callback) {
    setHeyzapCallback(std::move(callback));
    callFunc(name);
}

void NativeHelper::setShareCallback(ShareCallback callback) {
    slots().shareCallback = std::move(callback);
}

void NativeHelper::setHeyzapCallback(HeyzapCallback callback) {
    slots().callBackForHeyzap = std::move(callback);
}

bool NativeHelper::hasShareCallback() {
    return static_cast<bool>(slots().shareCallback);
}

bool NativeHelper::hasHeyzapCallback() {
    return static_cast<bool>(slots().callBackForHeyzap);
}

void NativeHelper::shareDidFinish(bool success) {
    engine::Trace::event("host_report", {{"method", HostContract::onShareDidFinish.name},
                                         {"args", success ? "[true]" : "[false]"}});
    ShareCallback callback = slots().shareCallback;
    if (callback) {
        callback(success);
    }
}

void NativeHelper::heyzapVideoCompleted(const char* tag, int state) {
    const char* text = orEmpty(tag);
    engine::Trace::event("host_report", {{"method", HostContract::heyzapVideoCompleted.name},
                                         {"args", "[" + engine::jsonQuote(text) + "," +
                                                      std::to_string(state) + "]"}});
    HeyzapCallback callback = slots().callBackForHeyzap;
    if (callback) {
        callback(text, state);
    }
}

void NativeHelper::setHostBridge(std::shared_ptr<HostBridge> bridge) {
    slots().bridge = std::move(bridge);
}

std::shared_ptr<HostBridge> NativeHelper::getHostBridge() {
    bridge();
    return slots().bridge;
}

} // namespace plinkzar::platform

#if PLINKZAR_HAVE_JNI
// The JNI entry points live with the slots they fire, so that linking
// NativeHelper always brings them along. The host calls them on its own
// thread (the UI thread on a phone); each report is handed to the engine's
// thread through the scheduler's cross-thread queue and fires its slot
// there, at the end of the next frame's update. The queue keeps a report
// while the frame loop is stopped (in the background) or not yet running
// (a report before the game starts), so none is dropped.
namespace {

void onEngineThread(std::function<void()> report) {
    engine::Director::getInstance().getScheduler().performInMainThread(std::move(report));
}

} // namespace

extern "C" JNIEXPORT void JNICALL PLINKZAR_HOST_JNI_NAME(onShareDidFinish)(JNIEnv* /*env*/,
                                                                           jclass /*receiver*/,
                                                                           jboolean success) {
    const bool finished = success != JNI_FALSE;
    onEngineThread([finished] { plinkzar::platform::NativeHelper::shareDidFinish(finished); });
}

extern "C" JNIEXPORT void JNICALL PLINKZAR_HOST_JNI_NAME(heyzapVideoCompleted)(JNIEnv* env,
                                                                               jclass /*receiver*/,
                                                                               jstring tag,
                                                                               jint state) {
    std::string copy;
    if (env != nullptr && tag != nullptr) {
        const char* chars = env->GetStringUTFChars(tag, nullptr);
        if (chars != nullptr) {
            copy = chars;
            env->ReleaseStringUTFChars(tag, chars);
        } else {
            engine::JniHelper::clearException(env, "heyzapVideoCompleted");
        }
    }
    const int code = static_cast<int>(state);
    onEngineThread([copy = std::move(copy), code] {
        plinkzar::platform::NativeHelper::heyzapVideoCompleted(copy.c_str(), code);
    });
}
#endif // PLINKZAR_HAVE_JNI
