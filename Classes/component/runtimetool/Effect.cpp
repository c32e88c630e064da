/*
 * Stands in for effects without their own execute, leaving the tool untouched.
 */
#include "component/runtimetool/Effect.h"

#include "engine/base/Log.h"

void Effect::execute(Tool* tool, bool activeMode)
{
    LOGD("Effect", "Effect execute!");
}
