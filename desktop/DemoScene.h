#pragma once
// Colour squares bouncing inside the visible rectangle over a striped background, a spinning
// sprite made from generated pixels, and a square that jumps to wherever the player touches.

#include "engine/scene/Scene.h"

#include <vector>

namespace engine {
class LayerColor;
class Node;
} // namespace engine

class DemoScene : public engine::Scene {
public:
    static DemoScene* create();
    bool init() override;
    void update(float dt) override;

private:
    struct Mover {
        engine::Node* node;
        engine::Vec2 velocity;
    };
    std::vector<Mover> _movers;
    engine::LayerColor* _marker = nullptr;
};
