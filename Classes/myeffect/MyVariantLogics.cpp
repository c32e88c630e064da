/*
 * Extends the release step of two base logics: the inherited handling runs first, then the
 * painting is cleared or the brush set and the end reported.
 */
#include "myeffect/MyVariantLogics.h"

#include "component/runtimetool/ToolBean.h"
#include "component/scribble/ScribbleArmatureNode.h"

using namespace engine;

void MyLogic_e1::touchEnd(const Vec2& point)
{
    Logic_1::touchEnd(point);
    clearResults();
}

void MyLogic_11::touchEnd(const Vec2& point)
{
    OperateLogic::touchEnd(point);
    for (ScribbleArmatureNode* canvas : _canvases) canvas->useBrush(_bean->brushPath, 3, 1.f);
    dispatchLogicEvent("logic_done", _bean ? _bean->boneName : std::string());
}
