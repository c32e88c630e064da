#pragma once
// The JDK's libjvm, loaded when the host's JVM is first made rather than by the program
// loader: a run maps its 20 MB only on the host's own thread, beside the first frames.

#include <jni.h>

namespace host {

using CreateJavaVMFunction = jint (*)(JavaVM**, void**, void*);

// JNI_CreateJavaVM of the JDK the build found; null, with one log line, when the library or
// the function cannot be loaded. The library stays loaded for the process (a JVM cannot be
// unloaded). Safe from any thread.
CreateJavaVMFunction createJavaVMFunction();

} // namespace host
