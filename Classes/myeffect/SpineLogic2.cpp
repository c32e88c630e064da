/*
 * Paints an eraser brush on canvases that other logics made, finding them by slot name in the
 * shared cache. dataRefresh splits the names into a pending list, collectCanvases moves each match
 * to _canvases, and moves paint into all of those.
 */
#include "myeffect/SpineLogic2.h"

#include "component/runtimetool/ToolBean.h"
#include "myeffect/SlotCanvasKit.h"
#include "util/ScribbleSpineNode.h"
#include "util/StringHelper.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

void SpineLogic2::dataRefresh()
{
    OperateLogic::dataRefresh();
    if (!_bean) return;
    _canvases.clear();
    _pendingNames.clear();
    _skeleton = slotkit::skeletonOf(_bean);
    if (!_skeleton) return;
    if (StringHelper::splitWithForm(_bean->boneName, _pendingNames)) collectCanvases();
}

void SpineLogic2::collectCanvases()
{
    if (!_skeleton) return;
    // Runs from the back so that an erase shifts only names already visited: with a, b, c, erasing
    // b moves c to 1 and the next look is at 0.
    for (size_t i = _pendingNames.size(); i-- > 0;) {
        const std::string& name = _pendingNames[i];
        LOGD("SpineLogic2", "bone name = %s", name.c_str());
        ScribbleSpineNode* canvas = ScribbleSpineNode::getScribbleNodeIncache(name);
        // A canvas still waiting for its painter on this model stays pending.
        if (!_skeleton->findSlot(name) || !canvas || canvas->getSkeletonAnimation() != _skeleton) continue;
        // A name listed twice finds the same canvas twice; it is kept once, or each stroke would
        // paint it double.
        if (!_canvases.contains(canvas)) _canvases.pushBack(canvas);
        _pendingNames.erase(_pendingNames.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SpineLogic2::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    collectCanvases();
    for (ScribbleSpineNode* canvas : _canvases) {
        // Set on each touch because the canvases are shared and SpineLogic's touch-down puts a
        // type 0 brush back on them.
        canvas->useBrush(_bean->brushPath, 3, 1.f);
        canvas->setBrushSolid(false, 1.f);
    }
    if (_bean) dispatchLogicEvent("logic_begin", _bean->boneName);
}

void SpineLogic2::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    for (ScribbleSpineNode* canvas : _canvases) canvas->paint(from, to);
}

void SpineLogic2::touchEnd(const Vec2& point)
{
    OperateLogic::touchEnd(point);
    if (_bean) dispatchLogicEvent("logic_done", _bean->boneName);
}
