/*
 * Wraps a std::vector of pointers and pairs each stored entry with one retain, so an object added
 * twice holds two references. Null entries are allowed and skipped in the counting. Removal takes
 * the entry out before releasing it, because a release can delete the object and its destructor
 * may come back to this container.
 */
#pragma once
// A vector of engine objects that holds a reference to each element while it is in it.

#include "engine/base/Ref.h"

#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class Vector {
public:
    Vector() = default;
    Vector(const Vector& o) : _data(o._data) { retainAll(); }
    // The references travel with the pointers, so nothing is retained or released here.
    Vector(Vector&& o) noexcept : _data(std::move(o._data)) { o._data.clear(); }
    ~Vector() { clear(); }
    Vector& operator=(const Vector& o)
    {
        if (this != &o) {
            // The copy retains the new elements before its destructor releases the old ones, so an
            // object in both vectors never drops to zero in between.
            Vector copy(o);
            std::swap(_data, copy._data);
        }
        return *this;
    }
    // The old elements land in o and stay retained until o is cleared, reassigned or destroyed.
    Vector& operator=(Vector&& o) noexcept
    {
        std::swap(_data, o._data);
        return *this;
    }

    void pushBack(T object)
    {
        if (object) object->retain();
        _data.push_back(object);
    }
    void insert(size_t index, T object)
    {
        if (object) object->retain();
        // An index past the end appends: index 9 in a vector of 3 inserts at 3.
        _data.insert(_data.begin() + static_cast<long>(std::min(index, _data.size())), object);
    }
    // Removes the first occurrence; true when found.
    bool eraseObject(T object)
    {
        auto it = std::find(_data.begin(), _data.end(), object);
        if (it == _data.end()) return false;
        _data.erase(it);
        if (object) object->release();
        return true;
    }
    void erase(size_t index)
    {
        if (index >= _data.size()) return;
        T object = _data[index];
        _data.erase(_data.begin() + static_cast<long>(index));
        if (object) object->release();
    }
    void clear()
    {
        // Swapping into a local first means code run by a release sees an empty vector, and can
        // add to it without disturbing this loop.
        std::vector<T> old;
        old.swap(_data);
        for (T object : old) {
            if (object) object->release();
        }
    }
    bool contains(T object) const { return std::find(_data.begin(), _data.end(), object) != _data.end(); }
    long getIndex(T object) const
    {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<long>(it - _data.begin());
    }
    // Null means either an index out of range or a stored null entry.
    T at(size_t index) const { return index < _data.size() ? _data[index] : nullptr; }
    T front() const { return _data.empty() ? nullptr : _data.front(); }
    T back() const { return _data.empty() ? nullptr : _data.back(); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    void reserve(size_t n) { _data.reserve(n); }

    // Adding or erasing during a loop can invalidate these iterators; loop over a copy when the
    // body may change the vector.
    auto begin() const { return _data.begin(); }
    auto end() const { return _data.end(); }
    const std::vector<T>& data() const { return _data; }
    // Reorders without changing the references held.
    template <typename Compare>
    void stableSort(Compare compare) { std::stable_sort(_data.begin(), _data.end(), compare); }

private:
    void retainAll()
    {
        for (T object : _data) {
            if (object) object->retain();
        }
    }
    std::vector<T> _data;
};

} // namespace engine
