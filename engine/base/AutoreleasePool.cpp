/*
 * Queues objects for one delayed release each time they are added, and hands out the process-wide
 * pool through PoolManager.
 */
#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear()
{
    // Swapping the list out first matters because release can run destructors that add to this
    // pool, which would invalidate the loop's iterators.
    std::vector<Ref*> draining;
    draining.swap(_objects);
    for (Ref* object : draining) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

PoolManager* PoolManager::getInstance()
{
    static PoolManager instance;
    return &instance;
}

} // namespace engine
