/*
 * Gives native code the JNIEnv of the current thread and, through it, static method lookup and
 * string conversion both ways. g_vm is shared by all threads, while each thread has its own
 * t_attachment that remembers an attachment made here. setJavaVM must come first: until a VM is
 * stored getEnv returns nullptr and findStaticMethod an empty result.
 */
#include "engine/jni/JniHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <atomic>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// Detaches the thread at its end if the helper attached it, and only from
// the VM it was attached to (the VM may have been replaced or forgotten).
struct ThreadAttachment {
    // Stays null on threads that were attached already, such as Java's own, so those are not
    // detached here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm != nullptr && vm == g_vm.load()) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local ThreadAttachment t_attachment;

const char* orEmpty(const char* s) {
    return s != nullptr ? s : "";
}

std::u16string utf8ToUtf16(const char* text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t n = std::strlen(text);
    std::u16string out;
    out.reserve(n);
    // The loop has no step of its own; it relies on decodeUtf8 moving i past the bytes it read.
    for (size_t i = 0; i < n;) {
        char32_t cp = decodeUtf8(s, n, i);
        // Code points above U+FFFF need two units: U+1F600 less 0x10000 is 0xF600, whose upper
        // bits 0x3D give 0xD83D and whose low ten bits 0x200 give 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    g_vm.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return g_vm.load();
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    if (vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) {
        return env;
    }
    // Attaching helps only a detached thread; any other status, such as an unsupported version, is
    // a failure.
    if (status != JNI_EDETACHED) {
        log("JniHelper: the Java VM gave no environment (status %d)", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("JniHelper: could not attach the thread to the Java VM");
        return nullptr;
    }
    // Set only after a successful attach, so that the end of the thread undoes exactly that.
    t_attachment.vm = vm;
    return env;
}

std::optional<JniStaticMethod> JniHelper::findStaticMethod(const char* classPath, const char* name,
                                                           const char* signature) {
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        log("JniHelper: no Java VM for %s.%s", orEmpty(classPath), orEmpty(name));
        return std::nullopt;
    }
    if (classPath == nullptr || name == nullptr || signature == nullptr) {
        log("JniHelper: incomplete method description");
        return std::nullopt;
    }
    jclass javaClass = env->FindClass(classPath);
    if (javaClass == nullptr) {
        env->ExceptionClear();
        log("JniHelper: class %s not found", classPath);
        return std::nullopt;
    }
    jmethodID method = env->GetStaticMethodID(javaClass, name, signature);
    if (method == nullptr) {
        env->ExceptionClear();
        // No JniStaticMethod owns the class reference yet, so it is deleted by hand; on success
        // the returned object takes it over.
        env->DeleteLocalRef(javaClass);
        log("JniHelper: static method %s.%s%s not found", classPath, name, signature);
        return std::nullopt;
    }
    return JniStaticMethod(env, javaClass, method);
}

jstring JniHelper::newString(JNIEnv* env, const char* utf8) {
    std::u16string units = utf8ToUtf16(orEmpty(utf8));
    static_assert(sizeof(char16_t) == sizeof(jchar));
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                    static_cast<jsize>(units.size()));
    if (result == nullptr) {
        clearException(env, "NewString");
    }
    return result;
}

std::string JniHelper::toString(JNIEnv* env, jstring text) {
    std::string out;
    if (env == nullptr || text == nullptr) {
        return out;
    }
    jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (units == nullptr) {
        clearException(env, "GetStringChars");
        return out;
    }
    out.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        char32_t u = units[i];
        // A high surrogate joins only with a low one right after it: 0xD83D and 0xDE00 give
        // 0x10000 + 0xF400 + 0x200 = U+1F600. A lone half has no valid UTF-8 form and is replaced.
        // The i + 1 test keeps the read inside the text.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = kReplacementCharacter;
        }
        appendUtf8(out, u);
    }
    env->ReleaseStringChars(text, units);
    return out;
}

bool JniHelper::clearException(JNIEnv* env, const char* context) {
    if (env == nullptr || !env->ExceptionCheck()) {
        return false;
    }
    // Must come before the clear, which drops the exception that this prints.
    env->ExceptionDescribe();
    env->ExceptionClear();
    log("JniHelper: Java exception in %s", orEmpty(context));
    return true;
}

} // namespace engine
