#include "component/runtimetool/RuntimeFactory.h"

#include "component/runtimetool/RuntimeClassTable.h"

RuntimeFactory* RuntimeFactory::getInstance()
{
    static RuntimeFactory factory;
    // The table is written against the object itself, not getInstance(), so filling it cannot
    // re-enter this initialisation.
    static const bool filled = (registerRuntimeClasses(factory), true);
    (void)filled;
    return &factory;
}

void RuntimeFactory::registRuntime(const std::string& name, Creator creator)
{
    if (!creator) return;
    _creators.emplace(name, creator);
}

RuntimeObject* RuntimeFactory::getRuntimeByName(const std::string& name) const
{
    auto it = _creators.find(name);
    return it == _creators.end() ? nullptr : it->second();
}
