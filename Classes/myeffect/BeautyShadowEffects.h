#pragma once
// The beauty tools' shadow, stone and lash effects: resting looks, holding (latched) tools and
// wands that sit on the finger.

#include "component/runtimetool/Effect.h"

DECLARE_EFFECT(DefaultShadow_8);
DECLARE_EFFECT(DefaultShadow_8_action);
DECLARE_EFFECT(DefaultNext_Scale);
DECLARE_EFFECT(AfterShadow);
DECLARE_EFFECT(AfterShadow_delay);
DECLARE_EFFECT(UsingShadow);
DECLARE_EFFECT(ClickShadow);
DECLARE_EFFECT(UsingShadow_Stone);
DECLARE_EFFECT(UsingShadow_3_d);
DECLARE_EFFECT(UsingShadow_3_1);
DECLARE_EFFECT(UsingShadow_5_Lashes);
DECLARE_EFFECT(UsingShadow_5_rote);
DECLARE_EFFECT(After_ShowSelectDefault);
