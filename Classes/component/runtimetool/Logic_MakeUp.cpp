/*
 * Paints a chosen shade picture into the canvas on a bone. updateIndex and dataRefresh rebuild
 * _targetPath and touchDown passes it to the canvas, so a new shade shows from the next touch-down
 * unless retarget applies it at once. Moves paint directly, without a timer, and the canvas joins
 * _results so that clearResults can fade it.
 */
#include "component/runtimetool/Logic_MakeUp.h"

#include "component/runtimetool/Logic_1.h"
#include "component/runtimetool/LogicKit.h"
#include "component/runtimetool/ToolBean.h"
#include "component/scribble/ScribbleArmatureNode.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

#include <cstdio>

using namespace engine;
using namespace logickit;

Logic_10::~Logic_10() { holdCanvas(_canvas, nullptr); }

void Logic_10::formatTargetPath()
{
    char path[256];
    // Folder "lip" with index 3 gives "makeup/lip/3.png"; a path longer than 255 characters is cut
    // to fit the buffer.
    std::snprintf(path, sizeof(path), "makeup/%s/%ld.png", _bean ? _bean->targetPath.c_str() : "", _index);
    _targetPath = path;
}

void Logic_10::updateIndex(long index)
{
    Logic_MakeUp::updateIndex(index);
    formatTargetPath();
}

void Logic_10::retarget()
{
    if (_canvas) _canvas->useTarget(_targetPath);
}

void Logic_10::dataRefresh()
{
    OperateLogic::dataRefresh();
    holdCanvas(_canvas, nullptr);
    _armature = armatureOf(_bean);
    formatTargetPath();
    if (!_armature) return;
    Bone* bone = _armature->getBone(_bean->boneName);
    if (!bone) {
        LOGE("OperateLogic", "逻辑要操作的骨骼不存在：%s", _bean->boneName.c_str());
        return;
    }
    // A canvas already on the bone is reused as it is; prefillsNewCanvas counts only when one is
    // built.
    if (ScribbleArmatureNode* existing = canvasOf(bone)) {
        holdCanvas(_canvas, existing);
        return;
    }
    holdCanvas(_canvas, makeBoneCanvas(_armature, bone, _targetPath, prefillsNewCanvas(), _bean->brushPath, 0, 1.f));
}

void Logic_10::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    if (!_canvas) return;
    _canvas->useTarget(_targetPath);
    _canvas->useBrush(0);
    _canvas->setBrushSolid(true, 1.f);
    // addResult skips duplicates, so repeated strokes list the canvas once.
    addResult(_canvas);
}

void Logic_10::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    if (_canvas) _canvas->paint(from, to);
}

void Logic_10::clearResults() { fadeOutCanvases(_results); }
