#pragma once
// The hair tools' return effects. A scene may leave a hand-off in GameData (a cut to show, or
// a straightening stroke); the effect then plays it, dispatches "AfterEffectDone" with a
// pointer to an int (1 after a cut, 2 after growing), clears the hand-off and flies the tool
// home. Without a hand-off the tool simply flies home. Each locks the tool until it is home.

#include "component/runtimetool/Effect.h"

DECLARE_EFFECT(After_CutHair);
DECLARE_EFFECT(After_GrowStraightHair);
DECLARE_EFFECT(After_GrowStraightHair_EX);
DECLARE_EFFECT(After_GrowStraightHair_EXT);
