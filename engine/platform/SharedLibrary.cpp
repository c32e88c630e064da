#include "engine/platform/SharedLibrary.h"

#include "engine/base/Log.h"

#include <dlfcn.h>

namespace engine {

void* SharedLibrary::open(const char* tag, const char* file)
{
    // RTLD_NOW makes unresolved symbols fail here, not at a later call.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        LOGE(tag, "%s: cannot load %s (%s)", tag, file, why ? why : "unknown error");
    }
    return library;
}

void* SharedLibrary::symbol(const char* tag, void* library, const char* file, const char* name)
{
    dlerror();
    void* address = dlsym(library, name);
    if (!address) {
        LOGE(tag, "%s: %s has no %s", tag, file, name);
    }
    return address;
}

} // namespace engine
