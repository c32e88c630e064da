#pragma once
// Reference counting for engine objects. An object starts with one reference held by its
// creator; `create()` functions hand it to the autorelease pool, which drops that reference
// at the end of the frame unless somebody retained it (a parent, an action, a container).

#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object deletes itself when none is left.
    void release();
    // Queues one release for the end of the current frame. Returns this for chaining.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

    // Number of engine objects alive now (for leak checks in tests).
    static long liveObjectCount();

protected:
    Ref();

private:
    unsigned int _referenceCount = 1;
};

// Retains a Ref for the lifetime of a scope or a member; the RAII face of retain/release.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr() { if (_p) _p->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(_p, o._p); return *this; }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }

private:
    T* _p = nullptr;
};

template <typename T, typename U>
bool operator==(const RefPtr<T>& a, const U* b) { return a.get() == b; }

} // namespace engine

