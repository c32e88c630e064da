#pragma once
// The cover layer every scene change shows: the loading layout with its "in" animation
// looping over the whole visible area.

#include "scene/LoadingLayerBase.h"

#include "engine/base/Vector.h"

namespace engine {
class ActionTimeline;
class Node;
} // namespace engine

class AdsLayer : public LoadingLayerBase {
public:
    static AdsLayer* create();

    ~AdsLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    engine::Node* getRootNode() const { return _rootNode; }

protected:
    AdsLayer() = default;

private:
    engine::Vector<engine::Node*> _armatures; // stays empty: the layout carries no armature
    engine::Node* _rootNode = nullptr;
    engine::ActionTimeline* _timeline = nullptr;
};
