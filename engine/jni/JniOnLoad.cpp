// Entry of the native library when the Java side loads it: hands the VM to
// the JNI helper. The app's shared library must keep this object file
// (link engine_jni whole), as nothing else refers to it.
#include "engine/jni/JniHelper.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
