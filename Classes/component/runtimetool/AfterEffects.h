#pragma once
// What a tool does when the finger leaves it after use (or the use is cancelled): the sprites
// go home to their saved origins. The locking ones hold the tool's action lock until their
// last action's callback, so the tool takes no touch and runs no effect until it is home.

#include "component/runtimetool/Effect.h"

DECLARE_EFFECT(After_1);
DECLARE_EFFECT(After_2);
DECLARE_EFFECT(After_3);
DECLARE_EFFECT(After_4);
DECLARE_EFFECT(After_5);
DECLARE_EFFECT(After_6);
DECLARE_EFFECT(AfterShadow_1);
DECLARE_EFFECT(AfterShadow_2);
DECLARE_EFFECT(AfterShadow_4);
DECLARE_EFFECT(AfterNext);
