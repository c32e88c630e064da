#include "host/jvm/JvmLibrary.h"

#include "engine/base/Log.h"

#include <dlfcn.h>

namespace host {

CreateJavaVMFunction createJavaVMFunction()
{
    static const CreateJavaVMFunction function = []() -> CreateJavaVMFunction {
        void* library = dlopen(HOST_JVM_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            LOGE("host", "host: cannot load the JVM library %s: %s", HOST_JVM_LIBRARY_PATH,
                 dlerror());
            return nullptr;
        }
        void* symbol = dlsym(library, "JNI_CreateJavaVM");
        if (!symbol) {
            LOGE("host", "host: %s has no JNI_CreateJavaVM", HOST_JVM_LIBRARY_PATH);
            return nullptr;
        }
        return reinterpret_cast<CreateJavaVMFunction>(symbol);
    }();
    return function;
}

} // namespace host
