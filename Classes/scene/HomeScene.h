#pragma once
// The home screen. For now a plain stand-in that only says "home"; the real screen takes
// its place with the same scene() entry.

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class HomeScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static HomeScene* create();
    bool init() override;

protected:
    HomeScene() = default;
};
