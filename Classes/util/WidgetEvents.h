#pragma once
// The widget event kinds every click handler of the game receives.

#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

// 0 began, 1 moved, 2 ended, 3 cancelled.
using TouchEventType = engine::ui::Widget::TouchEventType;
// 0 selected, 1 unselected.
using CheckBoxEventType = engine::ui::CheckBox::EventType;
