#pragma once
// The tail of every action's create(): autorelease when init succeeded, otherwise delete.

namespace engine {

template <typename T>
T* autoreleaseOrDelete(T* object, bool initialised)
{
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
