#pragma once
// The autorelease pool: objects handed to it lose one reference when the pool is cleared,
// which the director does at the end of every frame (and tests do through `clear`).

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    void addObject(Ref* object);
    // Releases every object added so far; objects added while clearing wait for the next clear.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

class PoolManager {
public:
    static PoolManager* getInstance();
    AutoreleasePool* getCurrentPool() { return &_pool; }

private:
    AutoreleasePool _pool;
};

} // namespace engine
