#pragma once
// The UI module: widgets (buttons, check boxes, pictures, texts, bars, panels, scroll views),
// the loader of layout files with their timelines and audio components, and the container
// scroll view of the map. Include this for all of it.

#include "engine/ui/ActionTimeline.h"
#include "engine/ui/AudioComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ContainerScrollView.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
