/*
 * Points the painting canvas at a newly picked colour, and sets up the gentle brush on touch-down.
 */
#include "myeffect/MyMakeUpLogics.h"

#include "component/runtimetool/ToolBean.h"
#include "component/scribble/ScribbleArmatureNode.h"

#include <cstdio>

using namespace engine;

void MyLogic_4::updateIndex(int index)
{
    Logic_10::updateIndex(static_cast<long>(index));
    retarget();
}

void MyLogic_4_ex::updateIndex(int group, int index)
{
    _index = index;
    char path[256];
    // With target path "lip", group 2 and index 5 this gives "makeup/lip/2/5.png".
    std::snprintf(path, sizeof(path), "makeup/%s/%d/%ld.png", _bean ? _bean->targetPath.c_str() : "", group, _index);
    _targetPath = path;
    retarget();
}

void MyLogic_4_s::touchDown(const Vec2& point)
{
    // Calls OperateLogic directly, passing over Logic_10, because the canvas is set up here with
    // its own brush.
    OperateLogic::touchDown(point);
    if (!_canvas) return;
    _canvas->useTarget(_targetPath);
    _canvas->useBrush(_bean->brushPath, brushType(), 1.f);
    _canvas->setBrushSolid(true, 0.05f);
    addResult(_canvas);
}

void MyLogic_4_s::updateIndex(int index)
{
    Logic_10::updateIndex(static_cast<long>(index));
    retarget();
}
