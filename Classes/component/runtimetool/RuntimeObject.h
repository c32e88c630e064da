#pragma once
// The common base of every class a tool table names by text: effects and logics. The runtime
// registry (RuntimeFactory) makes them by name; a caller asks for the kind it expects and gets
// null when the name belongs to a class of another kind.

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

class RuntimeObject : public engine::Ref {
public:
    // Second phase of createRuntime(); a false answer drops the new object.
    virtual bool init() { return true; }

protected:
    RuntimeObject() = default;
};

// Declares ClassName::createRuntime(), the creator the registry keeps for the class: a new
// object whose init() has run, autoreleased (a caller that keeps it retains it), or null when
// init() failed. Write it inside the class body.
#define RUNTIME_CREATOR(ClassName)                                                         \
    static RuntimeObject* createRuntime()                                                  \
    {                                                                                      \
        auto* object = new ClassName();                                                    \
        return engine::autoreleaseOrDelete<RuntimeObject>(object, object->init());         \
    }
