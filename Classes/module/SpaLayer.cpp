/*
 * Runs the spa's tool pages and the visibility of the face model's slots. Tools come from a table
 * onto a pager whose page callback leads to pageChange, which uses _curPage to find the page being
 * left. All showing, hiding and fading works on the alpha of a slot's colour, and a slot is looked
 * up by name at each use instead of being kept. A missing model or slot makes these calls do
 * nothing.
 */
#include "module/SpaLayer.h"

#include "component/runtimetool/OperateLogic.h"
#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolManager.h"
#include "component/runtimetool/ToolPageControl.h"
#include "component/runtimetool/ToolTableLoader.h"
#include "util/SpineUtils.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"

using namespace engine;

namespace {
const char* kTag = "SpaLayer";
const char* kNoModel = "模特未初始化...";
// Of the fades: one step for every tenth of a second of the duration.
constexpr float kStepSeconds = 0.1f;
constexpr float kSnap = 0.001f;
} // namespace

ToolPageControl* SpaLayer::loadTools(const std::string& csvPath, float pagerHeight, float marginBottom)
{
    ToolPageControl* pager = ToolTableLoader::loadTools(
        csvPath, pagerHeight, marginBottom, _model, [this](long page) { pageChange(page); },
        [this](Tool* tool) { toolAdded(tool); });
    // The pager is returned but not stored in _pager. Until _pager is set, pageChange only records
    // the page number and clears nothing.
    if (pager) _curPage = pager->getCurPageIndex();
    return pager;
}

void SpaLayer::toolBegin(Tool* tool)
{
    if (!touchTool(tool)) ToolManager::getInstance()->toolExitUse();
}

void SpaLayer::pageChange(long page)
{
    if (page == _curPage) return;
    // Without a pager the list is empty, so the range test below fails for every page.
    const Vector<Layer*>& pages = _pager ? _pager->getPages() : Vector<Layer*>();
    if (_curPage >= 1 && _curPage <= static_cast<int>(pages.size())) {
        // Pages count from 1 and the list from 0, so page 1 is at(0). _curPage must still hold the
        // old page here, which is why it is updated last.
        for (Node* child : pages.at(_curPage - 1)->getChildren()) {
            auto* tool = dynamic_cast<Tool*>(child);
            if (tool && tool->getLogic()) tool->getLogic()->clearResults();
        }
    }
    _curPage = static_cast<int>(page);
}

float SpaLayer::slotAlpha(const std::string& slot, float missing) const
{
    spSlot* found = _model ? _model->findSlot(slot) : nullptr;
    return found ? found->color.a : missing;
}

bool SpaLayer::setSlotAlpha(const std::string& slot, float alpha)
{
    if (!_model) {
        LOGW(kTag, "%s", kNoModel);
        return false;
    }
    spSlot* found = _model->findSlot(slot);
    if (!found) return false;
    found->color.a = alpha;
    return true;
}

bool SpaLayer::isBoneShow(const std::string& slot) const
{
    spSlot* found = _model ? _model->findSlot(slot) : nullptr;
    // The comparison with 0 is exact: an alpha of 0.0005 still counts as shown. The fades
    // therefore snap to a true 0 at their end.
    return found && found->color.a != 0.f;
}

void SpaLayer::changeBoneSkin(const std::string& slot, const std::string& imagePath)
{
    if (!_model) {
        LOGW(kTag, "%s", kNoModel);
        return;
    }
    SpineUtils::changeDisplay(_model, slot, imagePath);
}

void SpaLayer::hideBone(const std::string& slot) { setSlotAlpha(slot, 0.f); }

void SpaLayer::showBone(const std::string& slot) { setSlotAlpha(slot, 1.f); }

void SpaLayer::fadeBoneSkinIn(const std::string& slot, float duration) { runStepFade(slot, duration, true); }

void SpaLayer::fadeBoneSkinOut(const std::string& slot, float duration)
{
    if (isBoneShow(slot)) runStepFade(slot, duration, false);
}

void SpaLayer::runStepFade(const std::string& slot, float duration, bool lower)
{
    // A slot the model lacks has nothing to fade; a duration under one step makes no step.
    if (!_model || !_model->findSlot(slot)) return;
    // A duration of 0.5 gives 5 steps of 0.2, so an alpha of 1 goes through 0.8, 0.6, 0.4 and 0.2
    // to 0.
    const float steps = duration / kStepSeconds;
    const int count = static_cast<int>(steps);
    if (count <= 0) return;
    const float delta = 1.f / steps;
    SkeletonAnimation* model = _model;
    // The slot name is captured by value because the action runs after this call has returned. The
    // slot is searched again in each step, so no spSlot pointer is held between steps.
    auto step = [model, slot, delta, lower] {
        spSlot* target = model->findSlot(slot);
        if (!target) return;
        float& alpha = target->color.a;
        if (lower) {
            alpha -= delta;
            // Repeated subtraction in single precision may end slightly beside 0. The test catches
            // such a remainder and also stops the alpha from going negative; the other branch does
            // the same at 1.
            if (alpha <= kSnap) alpha = 0.f;
        } else {
            alpha += delta;
            if (1.f - alpha <= kSnap) alpha = 1.f;
        }
    };
    runAction(Repeat::create(CallFunc::create(step), static_cast<unsigned int>(count)));
}
