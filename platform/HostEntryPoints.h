// The native methods of the host activity class, exported under their JNI
// names (see HostActivityClass.h). The host declares them as static native
// methods and calls them on the engine's thread; they hand their arguments
// to NativeHelper's slots. Declared here so that tests can call them as the
// VM would.
#pragma once

#include "platform/HostActivityClass.h"

#include <jni.h>

extern "C" {

/// onShareDidFinish(boolean success): any non-zero value counts as true.
JNIEXPORT void JNICALL PLINKZAR_HOST_JNI_NAME(onShareDidFinish)(JNIEnv* env, jclass receiver,
                                                                jboolean success);

/// heyzapVideoCompleted(String tag, int state): the tag is copied into a
/// native string and the Java characters released before the callback runs;
/// a null tag reads as "".
JNIEXPORT void JNICALL PLINKZAR_HOST_JNI_NAME(heyzapVideoCompleted)(JNIEnv* env, jclass receiver,
                                                                    jstring tag, jint state);
}
