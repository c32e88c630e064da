#pragma once
// The eye-mask tool: two mask pictures (left tag 1, right tag 2) sit on the tool; using the
// tool takes the side under the finger, releasing it puts both back, a tap hops them home.
// The masks come in three sets handed out in turn, one set per tool, for the process's life.

#include "component/runtimetool/Effect.h"

DECLARE_EFFECT(DefaultEyeMask);
DECLARE_EFFECT(UsingEyeMask);
DECLARE_EFFECT(AfterEyeMask);
DECLARE_EFFECT(ClickEyeMask);
