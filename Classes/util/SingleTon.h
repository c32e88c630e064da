#pragma once
// One instance per process for the game's state singletons: T derives from SingleTon<T>; the
// instance is made on the first getInstance() and lives until SingleTonRegistry::endAll() or
// the process exit. endAll() ends every instance made so far, so the next getInstance() makes
// a fresh one: tests start each case as a new run of the game starts.

#include <memory>
#include <vector>

class SingleTonRegistry {
public:
    // Ends every SingleTon instance made so far, the newest first.
    static void endAll()
    {
        std::vector<void (*)()> enders;
        enders.swap(list());
        for (auto it = enders.rbegin(); it != enders.rend(); ++it) {
            (*it)();
        }
    }
    static void add(void (*ender)()) { list().push_back(ender); }

private:
    static std::vector<void (*)()>& list()
    {
        static std::vector<void (*)()> enders;
        return enders;
    }
};

template <typename T>
class SingleTon {
public:
    virtual ~SingleTon() = default;

    // A T with a non-public constructor declares `friend class SingleTon<T>;`.
    static T* getInstance()
    {
        std::unique_ptr<T>& slot = instance();
        if (!slot) {
            slot.reset(new T());
            SingleTonRegistry::add([] { instance().reset(); });
        }
        return slot.get();
    }

protected:
    SingleTon() = default;
    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;

private:
    static std::unique_ptr<T>& instance()
    {
        static std::unique_ptr<T> slot;
        return slot;
    }
};
