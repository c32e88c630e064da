/*
 * Reacts to rubbing over a part's rectangle: one logic fades it by counted moves, one hides it,
 * and one swaps a hair picture after enough moves at the sides of the screen.
 */
#include "myeffect/MyRectLogics.h"

#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolBean.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

using namespace engine;

namespace {
const char* const kNoRect = "no_rect";
constexpr int kLogic8sThreshold = 20;
constexpr int kHairThreshold = 90;
} // namespace

void Logic_8_s::touchMove(const Vec2& from, const Vec2&)
{
    // No base move: the particle does not follow.
    const std::string name = isInRect(from);
    if (name != kNoRect) countFadingMove(_moveCount, name, from, kLogic8sThreshold);
}

void Logic_6_visiable::touchMove(const Vec2& from, const Vec2& to)
{
    // A hidden use sprite hides no parts, and the base move is skipped too.
    if (!_tool || !_tool->getUseSprite()->isVisible()) return;
    OperateLogic::touchMove(from, to);
    hidePartUnder(from);
}

Mylogic_8_EX::Mylogic_8_EX()
{
    const Size visible = Director::getInstance()->getVisibleSize();
    _visibleWidth = visible.width;
    _visibleHeight = visible.height;
}

void Mylogic_8_EX::touchMove(const Vec2& from, const Vec2&)
{
    // The sides of the upper half of the screen, where the hair is.
    if (from.y <= _visibleHeight / 2.f) return;
    // On a screen 900 wide, x from 300 to 600 is ignored, both ends included.
    if (from.x >= _visibleWidth / 3.f && from.x <= _visibleWidth * 2.f / 3.f) return;
    if (!_bean || isInRect(from) != _bean->boneName) return;
    Bone* bone = _armature ? _armature->getBone(_bean->boneName) : nullptr;
    if (!bone) return;
    // The old count is compared, so starting from 0 the first 91 moves return here and the 92nd
    // goes on.
    if (_moveCount++ <= kHairThreshold) return;
    // Reset before the checks below, so if one fails, a full run of moves is needed again.
    _moveCount = 0;
    auto* display = dynamic_cast<Sprite*>(bone->getDisplayRenderNode());
    if (!display) return;
    burstParticle(from);
    char path[256];
    std::snprintf(path, sizeof(path), "hair/%s/%ld.png", _bean->targetPath.c_str(), _index);
    // Made just to load the picture; its frame is what the bone's display takes over.
    Sprite* hair = Sprite::create(path);
    if (!hair) return; // the display stays as it was
    bone->changeDisplayWithIndex(0, true);
    // The display is fetched again, since the switch to index 0 may have changed the node.
    if (auto* shown = dynamic_cast<Sprite*>(bone->getDisplayRenderNode())) shown->setSpriteFrame(hair->getSpriteFrame());
}
