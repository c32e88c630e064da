/*
 * Finds JNI_CreateJavaVM at run time and keeps the result for later calls.
 */
#include "host/jvm/JvmLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace host {

CreateJavaVMFunction createJavaVMFunction()
{
    // Static initialisation runs once, with other threads waiting for it; a null from a failed
    // load is kept as well.
    static const CreateJavaVMFunction function = []() -> CreateJavaVMFunction {
        void* library = engine::SharedLibrary::open("host", HOST_JVM_LIBRARY_PATH);
        void* symbol = library ? engine::SharedLibrary::symbol("host", library, HOST_JVM_LIBRARY_PATH,
                                                               "JNI_CreateJavaVM")
                               : nullptr;
        return reinterpret_cast<CreateJavaVMFunction>(symbol);
    }();
    return function;
}

} // namespace host
