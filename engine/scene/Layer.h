#pragma once
// A full-screen container node. Like a scene, its position names its bottom-left corner
// (the anchor is ignored for positioning) and it starts the size of the design area.

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

} // namespace engine
