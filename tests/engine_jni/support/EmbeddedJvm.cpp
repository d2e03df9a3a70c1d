/*
 * Starts the process's Java VM on the first env() call, keeps it in one global and gives it to the
 * engine's JNI helper. Later calls skip that step and find the calling thread's environment,
 * attaching the thread if needed. vm() is null until an env() call has succeeded.
 */
#include "EmbeddedJvm.h"

#include "engine/jni/JniHelper.h"

#include <cstdio>
#include <string>
#include <vector>

namespace plinkzar_test {

namespace {
JavaVM* g_vm = nullptr;
}

JNIEnv* EmbeddedJvm::env(const std::string& classPath, const std::vector<std::string>& extra) {
    if (g_vm == nullptr) {
        std::vector<std::string> options = {
            "-Djava.class.path=" + classPath,
            "-Xcheck:jni",
            "-Xrs",
            "-Xmx48m",
            "-XX:+UseSerialGC",
            "-XX:TieredStopAtLevel=1",
            "-Djava.awt.headless=true",
        };
        options.insert(options.end(), extra.begin(), extra.end());
        std::vector<JavaVMOption> vmOptions(options.size());
        for (size_t i = 0; i < options.size(); ++i) {
            // The VM options point into these strings, so options must not change or go away
            // before JNI_CreateJavaVM returns.
            vmOptions[i].optionString = options[i].data();
            vmOptions[i].extraInfo = nullptr;
        }
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(vmOptions.size());
        args.options = vmOptions.data();
        // A misspelt option makes creation fail instead of being ignored.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            std::fprintf(stderr, "EmbeddedJvm: JNI_CreateJavaVM failed\n");
            // Null again, so the next call makes a new attempt.
            g_vm = nullptr;
            return nullptr;
        }
        engine::JniHelper::setJavaVM(g_vm);
    }
    JNIEnv* env = nullptr;
    // Fails on a thread that is not yet attached.
    if (g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    }
    return env;
}

JavaVM* EmbeddedJvm::vm() {
    return g_vm;
}

} // namespace plinkzar_test

#if defined(__SANITIZE_ADDRESS__)
// The VM lives until the process ends and keeps its own allocations (code
// blobs, method ids) to the end; they are not leaks of the code under test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n";
}
#endif
