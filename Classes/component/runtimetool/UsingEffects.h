#pragma once
// What a tool does while it is used (the hold passed or the finger moved far enough).
// Using_3 and UsingShadow_10 latch the tool as the manager's active tool; run again on the
// latched tool they un-latch it (activeMode false) or leave it alone (activeMode true).

#include "component/runtimetool/Effect.h"

DECLARE_EFFECT(Using_1);
DECLARE_EFFECT(Using_2);
DECLARE_EFFECT(Using_3);
DECLARE_EFFECT(Using_4);
DECLARE_EFFECT(Using_5);
DECLARE_EFFECT(Using_6);
DECLARE_EFFECT(UsingShadow_3);
DECLARE_EFFECT(UsingShadow_4);
DECLARE_EFFECT(UsingShadow_5);
DECLARE_EFFECT(UsingShadow_6);
DECLARE_EFFECT(UsingShadow_7);
DECLARE_EFFECT(UsingShadow_8);
DECLARE_EFFECT(UsingShadow_9);
DECLARE_EFFECT(UsingShadow_10);
DECLARE_EFFECT(UsingShadow_11);

// The latch test of the holding effects: true when the tool already is the active tool (it is
// then un-latched when activeMode is false) and the effect has nothing more to do.
bool settleActiveTool(Tool* tool, bool activeMode);
