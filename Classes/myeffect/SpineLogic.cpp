#include "myeffect/SpineLogic.h"

#include "component/runtimetool/ToolBean.h"
#include "myeffect/SlotCanvasKit.h"
#include "util/ScribbleSpineNode.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <cstdio>

using namespace engine;
using namespace slotkit;

namespace {
const char* kMakeUpPattern = "makeup/%s/%ld.png";
}

SpineLogic::~SpineLogic()
{
    if (_dropsCanvasFromCache && _bean) ScribbleSpineNode::removeScribbleNodeInCache(_bean->boneName);
    holdCanvas(_canvas, nullptr);
}

void SpineLogic::setCanvas(ScribbleSpineNode* canvas) { holdCanvas(_canvas, canvas); }

const std::string& SpineLogic::brushPath() const
{
    static const std::string none;
    return _bean ? _bean->brushPath : none;
}

void SpineLogic::formatTargetPath(const char* pattern, long number)
{
    char path[512];
    std::snprintf(path, sizeof(path), pattern, _bean ? _bean->targetPath.c_str() : "", number);
    _targetPath = path;
}

void SpineLogic::formatTargetPath() { formatTargetPath(kMakeUpPattern, _index); }

void SpineLogic::updateIndex(long index)
{
    Logic_MakeUp::updateIndex(index);
    formatTargetPath(kMakeUpPattern, _index);
}

void SpineLogic::dataRefresh()
{
    OperateLogic::dataRefresh();
    if (!_bean) return;
    setCanvas(nullptr);
    _skeleton = skeletonOf(_bean);
    if (!_skeleton) return;
    spSlot* slot = _skeleton->findSlot(_bean->boneName);
    if (!slot) {
        if (logsMissingSlot()) LOGE("SpineLogic", "逻辑要操作的骨骼不存在：%s", _bean->boneName.c_str());
        return;
    }
    formatTargetPath();
    if (ScribbleSpineNode* cached = ScribbleSpineNode::getScribbleNodeIncache(_bean->boneName)) {
        setCanvas(cached);
        bindSlotCanvas(cached, _skeleton, slot);
        if (reaimsCachedCanvas()) {
            cached->useTarget(_targetPath);
            cached->useBrush(brushPath(), 0, 1.f);
        }
        return;
    }
    setCanvas(makeSlotCanvas(_skeleton, slot, _bean->boneName, _targetPath));
    if (_canvas) setUpNewCanvas();
}

void SpineLogic::setUpNewCanvas()
{
    _canvas->useTarget(_targetPath);
    _canvas->useBrush(brushPath(), 0, 1.f);
    _canvas->disable();
    _canvas->setBrushSolid(true, 1.f);
    standInScene(_canvas);
    if (_bean->boneName == prefilledSlot()) _canvas->paint(_targetPath);
}

void SpineLogic::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    if (!_canvas) return;
    _canvas->useTarget(_targetPath);
    _canvas->useBrush(brushPath(), 0, 1.f);
    _canvas->getScribble()->setTargetSolid(true, 1.f);
    addResult(_canvas);
}

void SpineLogic::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    if (_canvas) _canvas->paint(from, to);
}

void SpineLogic::clearResults()
{
    if (!_canvas) return;
    _results.clear();
    wipeSlotCanvas(_canvas);
}

void SpineLogic1::updateIndex(int index)
{
    SpineLogic::updateIndex(static_cast<long>(index));
    if (_canvas) _canvas->useTarget(_targetPath);
}

void SpineLogic1_Spa::formatTargetPath() { SpineLogic::formatTargetPath("%s/%ld.png", _index); }

void SpineLogic1_Spa::updateIndex(int index)
{
    Logic_MakeUp::updateIndex(static_cast<long>(index));
    formatTargetPath();
}
