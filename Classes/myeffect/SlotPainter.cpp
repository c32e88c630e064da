/*
 * Runs one slot's paintable canvas from set-up to wipe for the logic that owns the painter. setUp
 * resolves bean, skeleton and slot in turn, then takes the cached canvas or makes one, and its
 * result tells the owner how much is left to do. The target path is only stored text until
 * useTarget or paint passes it to the canvas, so a changed path waits for reaim, retarget or
 * aimForStroke.
 */
#include "myeffect/SlotPainter.h"

#include "component/runtimetool/ToolBean.h"
#include "myeffect/SlotCanvasKit.h"
#include "util/ScribbleSpineNode.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <cstdio>

using namespace engine;
using namespace slotkit;

const char* const SlotPainter::kMakeUpPattern = "makeup/%s/%ld.png";

SlotPainter::~SlotPainter() { hold(nullptr); }

void SlotPainter::hold(ScribbleSpineNode* canvas) { holdCanvas(_canvas, canvas); }

const std::string& SlotPainter::brushOf(const ToolBean* bean)
{
    // Static, so that the reference returned without a bean stays valid after the call.
    static const std::string none;
    return bean ? bean->brushPath : none;
}

SkeletonAnimation* SlotPainter::takeSkeleton(const ToolBean* bean)
{
    _skeleton = skeletonOf(bean);
    return _skeleton;
}

void SlotPainter::formatTarget(const ToolBean* bean, const char* pattern, long number)
{
    char path[512];
    // With targetPath "lip" and number 3 the make-up pattern gives "makeup/lip/3.png"; snprintf
    // cuts a path longer than 511 bytes.
    std::snprintf(path, sizeof(path), pattern, bean ? bean->targetPath.c_str() : "", number);
    _targetPath = path;
}

SlotPainter::Canvas SlotPainter::setUp(const ToolBean* bean, bool logsMissingSlot,
                                       const std::function<void()>& formatTarget)
{
    if (!bean) return Canvas::None;
    // Let go before the look-ups, so a set-up that fails further down leaves no canvas of the
    // earlier slot to paint on.
    hold(nullptr);
    if (!takeSkeleton(bean)) return Canvas::None;
    spSlot* slot = _skeleton->findSlot(bean->boneName);
    if (!slot) {
        if (logsMissingSlot) LOGE("SpineLogic", "逻辑要操作的骨骼不存在：%s", bean->boneName.c_str());
        return Canvas::None;
    }
    // Formatted before the cache look-up because makeSlotCanvas takes _targetPath, and the owner
    // may aim a cached canvas at it.
    formatTarget();
    if (ScribbleSpineNode* cached = ScribbleSpineNode::getScribbleNodeIncache(bean->boneName)) {
        hold(cached);
        bindSlotCanvas(cached, _skeleton, slot);
        return Canvas::Cached;
    }
    hold(makeSlotCanvas(_skeleton, slot, bean->boneName, _targetPath));
    return _canvas ? Canvas::Made : Canvas::None;
}

SlotPainter::Canvas SlotPainter::setUp(const ToolBean* bean, const char* pattern, long number)
{
    return setUp(bean, true, [this, bean, pattern, number] { formatTarget(bean, pattern, number); });
}

bool SlotPainter::setUpMakeUp(const ToolBean* bean, long index)
{
    // A cached canvas also gives false: it keeps its brush and target, and the caller's first-time
    // steps are skipped.
    if (setUp(bean, kMakeUpPattern, index) != Canvas::Made) return false;
    setUpMakeUpCanvas(brushOf(bean));
    return true;
}

void SlotPainter::setUpMakeUpCanvas(const std::string& brushPath)
{
    if (!_canvas) return;
    _canvas->useTarget(_targetPath);
    _canvas->useBrush(brushPath, 0, 1.f);
    _canvas->disable();
    _canvas->setBrushSolid(true, 1.f);
    standInScene(_canvas);
}

void SlotPainter::prefill()
{
    if (_canvas) _canvas->paint(_targetPath);
}

void SlotPainter::reaim(const std::string& brushPath)
{
    if (!_canvas) return;
    _canvas->useTarget(_targetPath);
    _canvas->useBrush(brushPath, 0, 1.f);
}

bool SlotPainter::aimForStroke(const std::string* brushPath)
{
    if (!_canvas) return false;
    _canvas->useTarget(_targetPath);
    if (brushPath) {
        _canvas->useBrush(*brushPath, 0, 1.f);
    } else {
        _canvas->useBrush(0);
    }
    _canvas->getScribble()->setTargetSolid(true, 1.f);
    return true;
}

void SlotPainter::retarget()
{
    if (_canvas) _canvas->useTarget(_targetPath);
}

void SlotPainter::stroke(const Vec2& from, const Vec2& to)
{
    if (_canvas) _canvas->paint(from, to);
}

void SlotPainter::wipe(Vector<Node*>& results)
{
    if (!_canvas) return;
    results.clear();
    wipeSlotCanvas(_canvas);
}
