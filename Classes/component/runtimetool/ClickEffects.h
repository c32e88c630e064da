#pragma once
// What a tool does on a tap: its sprites hop home (jumps of 0.5 s with 2 arcs). The locking
// ones release the lock in their last jump's callback, or at once when no jump starts.

#include "component/runtimetool/Effect.h"

DECLARE_EFFECT(Click_1);
DECLARE_EFFECT(Click_2);
DECLARE_EFFECT(Click_3);
// The same as Click_1.
DECLARE_EFFECT(Click_4);
DECLARE_EFFECT(ClickShadow_1);
DECLARE_EFFECT(ClickShadow_2);
DECLARE_EFFECT(ClickShadow_3);
