/*
 * Maps bones whose names contain the bean's boneName to their world rectangles, then acts on the
 * part under the start of a move: one logic reveals it, one hides it, one fades it in steps. The
 * rectangles are measured in dataRefresh and do not follow the model afterwards, while the display
 * node is looked up through _armature at each use.
 */
#include "component/runtimetool/OperateLogic_rect.h"

#include "component/runtimetool/LogicKit.h"
#include "component/runtimetool/ToolBean.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"

using namespace engine;

namespace {
// Returned in place of a bone name, so no bone may carry this name: a hit on it would read as a
// miss.
const char* const kNoRect = "no_rect";
constexpr int kLogic8Threshold = 40;
} // namespace

void OperateLogic_rect::dataRefresh()
{
    OperateLogic::dataRefresh();
    // Cleared before the armature check, so a bean without an armature has no parts to hit.
    _rects.clear();
    _armature = logickit::armatureOf(_bean);
    if (!_armature) return;
    for (const auto& entry : _armature->getBoneDic()) {
        // A substring match: an empty boneName takes every bone.
        if (entry.first.find(_bean->boneName) == std::string::npos) continue;
        Node* display = entry.second ? entry.second->getDisplayRenderNode() : nullptr;
        if (display) _rects[entry.first] = logickit::worldRect(display);
    }
}

std::string OperateLogic_rect::isInRect(const Vec2& point) const
{
    for (const auto& entry : _rects) {
        // Where parts overlap, the first one in the map's order wins.
        if (entry.second.containsPoint(point)) return entry.first;
    }
    return kNoRect;
}

Node* OperateLogic_rect::displayOf(const std::string& boneName) const
{
    Bone* bone = _armature ? _armature->getBone(boneName) : nullptr;
    return bone ? bone->getDisplayRenderNode() : nullptr;
}

void Logic_5::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    const std::string name = isInRect(from);
    if (name == kNoRect) return;
    if (Node* display = displayOf(name)) {
        display->setOpacity(255);
        dispatchLogicEvent("logic_done", name);
    }
    // Each part is revealed once.
    _rects.erase(name);
}

// The rectangle stays in _rects, so each further move starting on the part sends logic_done again.
void OperateLogic_rect::hidePartUnder(const Vec2& from)
{
    const std::string name = isInRect(from);
    if (name == kNoRect) return;
    if (Node* display = displayOf(name)) {
        display->setOpacity(0);
        dispatchLogicEvent("logic_done", name);
    }
}

void Logic_6::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    hidePartUnder(from);
}

void OperateLogic_rect::countFadingMove(int& counter, const std::string& name, const Vec2& from, int threshold)
{
    Node* display = displayOf(name);
    if (!display) return;
    // The value before the increment is compared: with a threshold of 40, the values 0 to 40
    // return, so 41 moves only count and the 42nd acts.
    if (counter++ <= threshold) return;
    counter = 0;
    // Steps of 51 take the opacity through 255, 204, 153, 102, 51 and 0; stopping at 50 or less
    // keeps the subtraction from wrapping around in uint8_t.
    if (display->getOpacity() <= 50) return;
    dispatchLogicEvent("logic_done", name);
    burstParticle(from);
    display->setOpacity(static_cast<uint8_t>(display->getOpacity() - 51));
}

void Logic_8::touchMove(const Vec2& from, const Vec2&)
{
    // No base move: the particle does not follow.
    const std::string name = isInRect(from);
    // One counter serves all parts, so moves over different bones add up towards the same step.
    if (name != kNoRect) countFadingMove(_moveCount, name, from, kLogic8Threshold);
}
