#include "component/runtimetool/RuntimeClassTable.h"

#include "component/runtimetool/Effect.h"
#include "component/runtimetool/OperateLogic.h"
#include "component/runtimetool/RuntimeFactory.h"

// One line per class: the registered name is the class name as spelled in the code, so a table
// cell and the class it names can never drift apart.
#define RUNTIME_CLASS(ClassName) factory.registRuntime(#ClassName, &ClassName::createRuntime)

void registerRuntimeClasses(RuntimeFactory& factory)
{
    // The framework's bases.
    RUNTIME_CLASS(Effect);
    RUNTIME_CLASS(OperateLogic);

    // Groups that follow, in this order, as their classes are written: after effects, before
    // effects, default effects, logic bases, click and using effects, bottle effects, beauty
    // effects, game logics.
}
