#pragma once
// One instance per process for the game's state singletons: T derives from SingleTon<T>; the
// instance is made on the first getInstance() and destroyed at process exit.

template <typename T>
class SingleTon {
public:
    virtual ~SingleTon() = default;

    // A T with a non-public constructor declares `friend class SingleTon<T>;`.
    static T* getInstance()
    {
        static T instance;
        return &instance;
    }

protected:
    SingleTon() = default;
    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;
};
