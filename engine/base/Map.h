/*
 * Stores raw pointers in an unordered_map and pairs each stored non-null value with one retain,
 * released when the entry is replaced, erased or cleared. Copies take their own references, and
 * iteration order is unspecified.
 */
#pragma once
// A map from keys to engine objects that holds a reference to each value while it is in it.

#include "engine/base/Ref.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

template <typename K, typename V>
class Map {
public:
    Map() = default;
    Map(const Map& o) : _data(o._data) { retainAll(); }
    ~Map() { clear(); }
    Map& operator=(const Map& o)
    {
        if (this != &o) {
            // The copy retains the new values before the swap; its destructor then releases the
            // old ones.
            Map copy(o);
            std::swap(_data, copy._data);
        }
        return *this;
    }

    void insert(const K& key, V object)
    {
        // Retaining before releasing the old value keeps an object alive when it is inserted again
        // under its own key and the map holds its last reference.
        if (object) object->retain();
        auto it = _data.find(key);
        if (it != _data.end()) {
            V old = it->second;
            it->second = object;
            if (old) old->release();
        } else {
            _data.emplace(key, object);
        }
    }
    // Null means either no such key or a stored null. The result is not retained for the caller.
    V at(const K& key) const
    {
        auto it = _data.find(key);
        return it == _data.end() ? nullptr : it->second;
    }
    bool erase(const K& key)
    {
        auto it = _data.find(key);
        if (it == _data.end()) return false;
        V old = it->second;
        // The entry goes before the release, so a destructor that looks at this map no longer
        // finds it.
        _data.erase(it);
        if (old) old->release();
        return true;
    }
    void clear()
    {
        // The map is already empty when the releases run, so destructors that reach back into it
        // can't disturb the loop.
        std::unordered_map<K, V> old;
        old.swap(_data);
        for (auto& entry : old) {
            if (entry.second) entry.second->release();
        }
    }
    std::vector<K> keys() const
    {
        std::vector<K> result;
        for (auto& entry : _data) result.push_back(entry.first);
        return result;
    }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    auto begin() const { return _data.begin(); }
    auto end() const { return _data.end(); }

private:
    void retainAll()
    {
        for (auto& entry : _data) {
            if (entry.second) entry.second->retain();
        }
    }
    std::unordered_map<K, V> _data;
};

} // namespace engine
