#pragma once
// What a tool does when the finger lands on it.

#include "component/runtimetool/Effect.h"

DECLARE_EFFECT(BeforeEffect_None);
DECLARE_EFFECT(Before_1);
// The same as Before_1, step for step (tables name both).
DECLARE_EFFECT(Before_2);
DECLARE_EFFECT(BeforeEffect_3);
DECLARE_EFFECT(Before_3);
DECLARE_EFFECT(BeforeNext);
