#pragma once
// A full eraser over several bones at once: the bean's boneName is a brace list "{a,b}" of
// bones whose canvases other tools painted; at touch-down it collects those canvases (it never
// makes one) and the finger erases on all of them. "logic_begin" at touch-down, "logic_done"
// at touch-end (name = the bean's boneName).

#include "component/runtimetool/OperateLogic.h"
#include "component/scribble/ScribbleArmatureNode.h"

#include <string>
#include <vector>

namespace engine {
class Armature;
}

class Logic_11 : public OperateLogic {
public:
    RUNTIME_CREATOR(Logic_11)
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;

    const engine::Vector<ScribbleArmatureNode*>& getCanvases() const { return _canvases; }

protected:
    Logic_11() = default;
    // Visits the listed bones from the last to the first; a bone showing a canvas gives it to
    // the list (once) and leaves the names still to look for.
    void collectCanvases();

    engine::Armature* _armature = nullptr;
    engine::Vector<ScribbleArmatureNode*> _canvases;
    std::vector<std::string> _boneNames;
};
