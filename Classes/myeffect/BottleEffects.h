#pragma once
// The bottle tools' effects: while a bottle is used its select picture spins and hops away,
// and flies home spinning back when it is released or tapped.

#include "component/runtimetool/Effect.h"

DECLARE_EFFECT(DefaultBottleLogic_1);
DECLARE_EFFECT(DefaultBottleLogic_2);
DECLARE_EFFECT(UsingBottleLogic_1);
DECLARE_EFFECT(AfterBottleLogic_1);
DECLARE_EFFECT(ClickBottleLogic_1);
