/*
 * Erases on every canvas it has collected from the listed bones with one finger stroke. Names are
 * split in dataRefresh, and collectCanvases moves each bone that shows a canvas from the list of
 * names to the list of canvases; touchMove then paints the same segment on all of them.
 */
#include "component/runtimetool/Logic_11.h"

#include "component/runtimetool/LogicKit.h"
#include "component/runtimetool/ToolBean.h"
#include "component/scribble/ScribbleArmatureNode.h"
#include "util/StringHelper.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

using namespace engine;

void Logic_11::dataRefresh()
{
    OperateLogic::dataRefresh();
    _armature = logickit::armatureOf(_bean);
    if (!_armature) return;
    _boneNames.clear();
    StringHelper::splitWithForm(_bean->boneName, _boneNames);
    collectCanvases();
}

void Logic_11::collectCanvases()
{
    if (!_armature) return;
    // Goes backwards so that erasing entry i does not shift the names still to visit. The test
    // comes before the decrement: two names visit 1, then 0, and an empty list visits none.
    for (size_t i = _boneNames.size(); i-- > 0;) {
        LOGD("OperateLogic", "bone name = %s", _boneNames[i].c_str());
        ScribbleArmatureNode* canvas = logickit::canvasOf(_armature->getBone(_boneNames[i]));
        if (!canvas) continue;
        if (!_canvases.contains(canvas)) _canvases.pushBack(canvas);
        _boneNames.erase(_boneNames.begin() + static_cast<long>(i));
    }
}

void Logic_11::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    // Looks again for the names left over, since a bone may have gained its canvas after
    // dataRefresh.
    collectCanvases();
    for (ScribbleArmatureNode* canvas : _canvases) {
        canvas->useBrush(_bean->brushPath, 3, 1.f);
        canvas->setBrushSolid(false, 1.f);
    }
    dispatchLogicEvent("logic_begin", _bean ? _bean->boneName : std::string());
}

void Logic_11::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    for (ScribbleArmatureNode* canvas : _canvases) canvas->paint(from, to);
}

void Logic_11::touchEnd(const Vec2& point)
{
    OperateLogic::touchEnd(point);
    dispatchLogicEvent("logic_done", _bean ? _bean->boneName : std::string());
}
