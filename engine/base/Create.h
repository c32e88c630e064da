#pragma once
// The tail of every two-phase create(): autorelease the new object when its init succeeded,
// otherwise drop the creator's reference (which deletes it; release() also reaches protected
// destructors) and give null. Call it from inside the class, where init is reachable:
//     auto* sprite = new Sprite();
//     return autoreleaseOrDelete(sprite, sprite->initWithFile(file));

namespace engine {

template <typename T>
T* autoreleaseOrDelete(T* object, bool initialised)
{
    if (!initialised) {
        if (object) object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
