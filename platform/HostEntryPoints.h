// The native methods of the host activity class, exported under their JNI
// names (see HostActivityClass.h). The host declares them as static native
// methods and may call them on any thread (the UI thread on a phone): each
// copies its arguments and queues the report on the engine's thread through
// the Director's scheduler (performInMainThread), where it fires
// NativeHelper's slot at the end of the next frame's update. A report that
// arrives while the frame loop is stopped or not yet running waits in that
// queue. Declared here so that tests can call them as the VM would.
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
