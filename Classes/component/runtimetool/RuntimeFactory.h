#pragma once
// The runtime registry: class names, as the tool tables write them, to creators of new objects
// of those classes. Filled once, by the registration table, on the first getInstance(); only
// read afterwards, on the engine's main thread.

#include "component/runtimetool/RuntimeObject.h"

#include <string>
#include <unordered_map>

class RuntimeFactory {
public:
    using Creator = RuntimeObject* (*)();

    // The process's registry; the first call registers every class of the table.
    static RuntimeFactory* getInstance();

    // The first creator registered under a name stays; later ones are ignored.
    void registRuntime(const std::string& name, Creator creator);

    // A new object of the class registered under `name` (case-sensitive), autoreleased; null
    // when the name is unknown or the class's init() fails. Logs nothing: callers report it.
    RuntimeObject* getRuntimeByName(const std::string& name) const;

    // As above, and null as well when the class is not a T (a logic name in an effect column).
    template <typename T>
    T* getRuntimeByName(const std::string& name) const
    {
        return dynamic_cast<T*>(getRuntimeByName(name));
    }

private:
    RuntimeFactory() = default;
    RuntimeFactory(const RuntimeFactory&) = delete;
    RuntimeFactory& operator=(const RuntimeFactory&) = delete;

    std::unordered_map<std::string, Creator> _creators;
};
