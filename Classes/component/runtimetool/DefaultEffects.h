#pragma once
// The resting looks of a tool, run when it is registered. Each ends by storing the three
// sprites' positions as their origins, which the later phases return them to.

#include "component/runtimetool/Effect.h"

DECLARE_EFFECT(Default_1);
DECLARE_EFFECT(Default_2);
DECLARE_EFFECT(Default_3);
DECLARE_EFFECT(Default_4);
DECLARE_EFFECT(DefaultShadow_1);
DECLARE_EFFECT(DefaultShadow_3);
DECLARE_EFFECT(DefaultShadow_4);
DECLARE_EFFECT(DefaultShadow_6);
DECLARE_EFFECT(DefaultShadow_7);
DECLARE_EFFECT(DefaultNext);
