/*
 * Counts references per object and live objects globally; the last release deletes the object, so
 * counted objects must come from new.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<long> g_liveObjects{0};
}

Ref::Ref() { ++g_liveObjects; }

Ref::~Ref() { --g_liveObjects; }

void Ref::retain()
{
    ENGINE_ASSERT(_referenceCount > 0, "retain of a released object");
    ++_referenceCount;
}

void Ref::release()
{
    ENGINE_ASSERT(_referenceCount > 0, "release of a released object");
    // Without this return the unsigned count would wrap from 0 to its maximum.
    if (_referenceCount == 0) {
        return;
    }
    if (--_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

long Ref::liveObjectCount() { return g_liveObjects.load(); }

} // namespace engine
