/*
 * Builds a pixel mask from a bone's picture and makes bubbles where a move starts on it.
 * dataRefresh renders the picture off screen and keeps its pixels; touchMove asks isInMask, then
 * hands the point to the virtual bubbleAt, which either gates by time or leads to growBubble. The
 * mask's place is measured in dataRefresh, so a bone that moves later is still tested where it
 * stood then. Bubbles join _results, whose size is also what a limit is compared with.
 */
#include "component/runtimetool/Logic_3.h"

#include "component/runtimetool/LogicKit.h"
#include "component/runtimetool/ToolBean.h"

#include "engine/action/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstdlib>

using namespace engine;
using namespace logickit;

namespace {
const char* const kTag = "OperateLogic";
const char* const kRearmTimer = "logic_bubble_rearm";
// growBubble refuses at size >= limit: with 150 results one more is made, with 151 none.
constexpr int kMaxBubbles = 151;
} // namespace

Logic_3::~Logic_3()
{
    if (_maskPixels) _maskPixels->release();
}

void Logic_3::dataRefresh()
{
    OperateLogic::dataRefresh();
    _armature = armatureOf(_bean);
    if (!_armature) return;
    _bubblePath = _bean->targetPath;
    takeMask();
}

void Logic_3::takeMask()
{
    // Dropped before the steps that can fail, so after a failure below isInMask answers false
    // instead of reading the previous bone's pixels.
    if (_maskPixels) _maskPixels->release();
    _maskPixels = nullptr;
    _maskWidth = _maskHeight = 0;
    Bone* bone = _armature->getBone(_bean->boneName);
    // A missing bone and a display that is not a Sprite both give null here and share one log
    // line.
    auto* display = bone ? dynamic_cast<Sprite*>(bone->getDisplayRenderNode()) : nullptr;
    if (!display) {
        LOGE(kTag, "Assert failed: %s", "操作逻辑的中的骨骼名称有误");
        return;
    }
    float scaleX = 1.f;
    float scaleY = 1.f;
    if (maskForm().scaledByBoneData && bone->getBoneData()) {
        // A mirrored bone draws the same pixels: only the size of the scale counts.
        scaleX = std::fabs(bone->getBoneData()->scaleX);
        scaleY = std::fabs(bone->getBoneData()->scaleY);
    }
    // A 200 x 100 picture with a bone scale of -0.5 gives a 100 x 50 rectangle when scaling is
    // asked for.
    const Size size(display->getContentSize().width * scaleX, display->getContentSize().height * scaleY);
    _maskRect = Rect(display->convertToWorldSpace(Vec2::ZERO), size);
    // Truncation makes a side below 1 count as empty. A width of 99.6 gives a 99 wide canvas while
    // the rectangle keeps 99.6; the bounds check in isInMask handles the remainder.
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    if (width <= 0 || height <= 0) {
        LOGE(kTag, "bone %s has an empty picture; no bubble mask", _bean->boneName.c_str());
        return;
    }
    SpriteFrame* frame = display->getSpriteFrame();
    Sprite* stamp = frame ? Sprite::createWithSpriteFrame(frame) : Sprite::createWithTexture(display->getTexture());
    RenderTexture* canvas = stamp ? RenderTexture::create(width, height) : nullptr;
    if (!canvas) return;
    // Anchor and position at the origin put the picture's lower left corner on the canvas corner,
    // so an offset within _maskRect is also an offset within the pixels.
    stamp->setAnchorPoint(Vec2::ZERO);
    stamp->setPosition(Vec2::ZERO);
    stamp->setScale(scaleX, scaleY);
    canvas->begin();
    stamp->visit();
    canvas->end();
    Image* image = canvas->newImage(true);
    if (!image) return;
    // Paired with the release in the next takeMask or in the destructor.
    image->retain();
    _maskPixels = image;
    _maskWidth = image->getWidth();
    _maskHeight = image->getHeight();
}

bool Logic_3::isInMask(const Vec2& point) const
{
    if (!_maskPixels || !_maskRect.containsPoint(point)) return false;
    // Rows counted from the top; a pixel outside the picture is outside the mask.
    const int column = static_cast<int>(std::floor(point.x - _maskRect.getMinX()));
    // With a mask 50 high, a point 10 above the bottom edge is in row 40; a point exactly on that
    // edge gives row 50, which the next check rejects.
    const int row = static_cast<int>(std::floor(static_cast<float>(_maskHeight) - (point.y - _maskRect.getMinY())));
    if (column < 0 || column >= _maskWidth || row < 0 || row >= _maskHeight) return false;
    // Bytes per pixel come from the buffer length: 20000 bytes for 100 x 50 is 4, with alpha in
    // the fourth byte. With fewer than 4 no alpha is read and the point counts as inside.
    const size_t bytes = _maskPixels->getDataLen() / (static_cast<size_t>(_maskWidth) * _maskHeight);
    if (bytes < 4) return true;
    return _maskPixels->getData()[(static_cast<size_t>(row) * _maskWidth + column) * bytes + 3] != 0;
}

void Logic_3::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    if (isInMask(from)) bubbleAt(from);
}

void Logic_3::bubbleAt(const Vec2& point)
{
    if (!_createReady || !_layer) return;
    Sprite* bubble = Sprite::create(_bubblePath);
    if (!bubble) return; // the flag stays set
    _createReady = false;
    bubble->setPosition(point);
    _layer->addChild(bubble);
    bubble->setScale(0.1f);
    bubble->runAction(ScaleTo::create(0.3f, 1.f));
    addResult(bubble);
    // The one-shot timer reopens the gate closed above; a failed create never closes it, so the
    // next move tries again.
    startTimer(kRearmTimer, 0.02f, true, [this] { _createReady = true; });
}

void Logic_3::growBubble(const Vec2& point, int z, int limit)
{
    if (!_layer || (limit >= 0 && static_cast<int>(_results.size()) >= limit)) return;
    Sprite* bubble = Sprite::create(_bubblePath);
    if (!bubble) return;
    bubble->setPosition(point);
    _layer->addChild(bubble, z);
    bubble->setScale(0.1f);
    // The remainder is 0 to 9, so the final scale runs from 0.5 to 1.4 in steps of 0.1; a
    // remainder of 7 gives 1.2.
    bubble->runAction(ScaleTo::create(0.1f, 0.5f + static_cast<float>(std::rand() % 10) / 10.f));
    addResult(bubble);
}

void Logic_3::touchEnd(const Vec2& point)
{
    OperateLogic::touchEnd(point);
    dispatchLogicEvent("logic_done", _bean ? _bean->boneName : std::string());
}

void Logic_3::touchClick(const Vec2& point)
{
    OperateLogic::touchClick(point);
    dispatchLogicEvent("logic_done", _bean ? _bean->boneName : std::string());
}

void Logic_3::clearResults() { fadeAwayAll(_results, 0.3f); }

Logic_3::MaskForm Logic_1_ext::maskForm() const
{
    MaskForm form;
    form.scaledByBoneData = true;
    return form;
}

// At z -1 the bubbles draw behind the layer's children of z 0 and above.
void Logic_1_ext::createBubbles(const Vec2& point) { growBubble(point, -1, kMaxBubbles); }

void Logic_5_ext::createBubbles(const Vec2& point) { growBubble(point, -1, -1); }
