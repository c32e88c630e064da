#pragma once
// The eraser over the slot canvases of several slots (boneName as a cell list "{a,b,...}"):
// it takes the canvases the painters of those slots made on this model (a slot whose painter
// has not set up yet is looked for again at every touch-down), fades them under its brush, and
// reports "logic_begin" and "logic_done" {tool, the boneName cell as written}.

#include "component/runtimetool/OperateLogic.h"
#include "util/ScribbleSpineNode.h"

#include "engine/base/Vector.h"

#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
}

class SpineLogic2 : public OperateLogic {
public:
    RUNTIME_CREATOR(SpineLogic2)
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;

    const engine::Vector<ScribbleSpineNode*>& getCanvases() const { return _canvases; }
    const std::vector<std::string>& getPendingNames() const { return _pendingNames; }

protected:
    SpineLogic2() = default;

private:
    // Takes the cached canvases of the pending slots that are bound to this model.
    void collectCanvases();

    engine::SkeletonAnimation* _skeleton = nullptr;
    engine::Vector<ScribbleSpineNode*> _canvases; // retained
    std::vector<std::string> _pendingNames;
};
