#pragma once
// A registration at the point of construction: `CreateDynamic(name, creator)` hands the pair to
// the runtime registry. The game's own classes are listed in the registration table instead
// (RuntimeClassTable.cpp), so no registration can be left out of the link.

#include "component/runtimetool/RuntimeFactory.h"

#include <string>

class CreateDynamic {
public:
    CreateDynamic(const std::string& name, RuntimeFactory::Creator creator)
    {
        RuntimeFactory::getInstance()->registRuntime(name, creator);
    }
};
