#pragma once
// The root of a screen: a node the size of the design area that the director runs, pushes
// and replaces. Its position names its bottom-left corner; scaling and rotating it pivot
// around its centre.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
