#include "engine/action/CallFunc.h"

#include "engine/base/Create.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function)
{
    auto* action = new CallFunc();
    return autoreleaseOrDelete(action, action->initWithFunction(function));
}

bool CallFunc::initWithFunction(const std::function<void()>& function)
{
    _function = function;
    return true;
}

void CallFunc::update(float)
{
    if (!_function) return;
    // A copy: the function may drop the last reference to this action.
    auto function = _function;
    function();
}

CallFunc* CallFunc::clone() const { return CallFunc::create(_function); }

CallFunc* CallFunc::reverse() const { return clone(); }

} // namespace engine
