#pragma once
// Scenes and layers start alike: positioned by their bottom-left corner, pivoting around
// their centre, the size of the design area.

#include "engine/scene/Node.h"

namespace engine {

void fillDesignArea(Node& node);

} // namespace engine
