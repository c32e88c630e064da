/*
 * Ties paintable canvases to skeleton slots and answers hit tests against mask pictures. A canvas
 * is given its skeleton and slot, shown as the slot's skin and registered with a watch child of
 * that skeleton, which clears both pointers when the skeleton is destroyed. makeSlotCanvas leaves
 * the new canvas without a parent, so standInScene has to follow, while bindSlotCanvas calls it
 * itself. For hit tests, slotBox supplies the corner, loadMask the pixels, and maskAlphaAt joins
 * them with the touch point.
 */
#include "myeffect/SlotCanvasKit.h"

#include "component/runtimetool/ToolBean.h"
#include "util/ScribbleSpineNode.h"

#include "engine/action/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

const char* kTag = "SpineLogic";
const char* kWatchName = "SlotCanvasWatch";
constexpr int kCanvasZ = -1000;

// A child of a skeleton that unbinds the canvases bound to it when the skeleton goes.
class SlotCanvasWatch : public Node {
public:
    static SlotCanvasWatch* create(SkeletonAnimation* skeleton)
    {
        auto* watch = new SlotCanvasWatch(skeleton);
        return autoreleaseOrDelete(watch, watch->init());
    }
    void watch(ScribbleSpineNode* canvas)
    {
        if (!_canvases.contains(canvas)) _canvases.pushBack(canvas);
    }

private:
    explicit SlotCanvasWatch(SkeletonAnimation* skeleton) : _skeleton(skeleton) {}
    ~SlotCanvasWatch() override
    {
        // Runs while the skeleton is being destroyed: only its address is compared.
        for (ScribbleSpineNode* canvas : _canvases) {
            // The canvas may have been bound to another skeleton since it was registered here.
            // Clearing it then would cut a live binding.
            if (canvas->getSkeletonAnimation() != _skeleton) continue;
            canvas->setSkeletonAnimation(nullptr);
            canvas->setSlot(nullptr);
        }
    }

    SkeletonAnimation* _skeleton;
    Vector<ScribbleSpineNode*> _canvases;
};

SlotCanvasWatch* watchOf(SkeletonAnimation* skeleton)
{
    // One watch serves all canvases of a skeleton and is found again by its name. Being a child,
    // it goes when the skeleton does.
    if (auto* watch = dynamic_cast<SlotCanvasWatch*>(skeleton->getChildByName(kWatchName))) return watch;
    SlotCanvasWatch* watch = SlotCanvasWatch::create(skeleton);
    if (watch) skeleton->addChild(watch, 0, kWatchName);
    return watch;
}

} // namespace

namespace slotkit {

SkeletonAnimation* skeletonOf(const ToolBean* bean)
{
    auto* skeleton = bean ? dynamic_cast<SkeletonAnimation*>(bean->target) : nullptr;
    if (!skeleton) LOGE(kTag, "传入数据与逻辑处理类所需数据不符...");
    return skeleton;
}

void standInScene(ScribbleSpineNode* canvas)
{
    if (!canvas || canvas->getParent()) return;
    SkeletonAnimation* skeleton = canvas->getSkeletonAnimation();
    // Does nothing while the skeleton has no parent, so a canvas bound that early needs another
    // call once the skeleton has been added.
    if (skeleton && skeleton->getParent()) skeleton->getParent()->addChild(canvas, kCanvasZ);
}

void bindSlotCanvas(ScribbleSpineNode* canvas, SkeletonAnimation* skeleton, spSlot* slot)
{
    if (!canvas || !skeleton || !slot) return;
    // Returning here also avoids registering the canvas and showing its skin again on repeated
    // calls.
    if (canvas->getSkeletonAnimation() == skeleton && canvas->getSlot() == slot) return;
    // Kept scheduled: the canvas follows its slot every frame once it stands in the new scene.
    if (canvas->getParent() && canvas->getSkeletonAnimation() != skeleton) canvas->removeFromParentAndCleanup(false);
    canvas->setSkeletonAnimation(skeleton);
    canvas->setSlot(slot);
    canvas->displaySkin();
    canvas->setIgnoreAnchorPointForPosition(false);
    if (SlotCanvasWatch* watch = watchOf(skeleton)) watch->watch(canvas);
    // Has an effect only if the canvas has no parent, which is why a canvas coming from another
    // skeleton was detached above.
    standInScene(canvas);
}

ScribbleSpineNode* makeSlotCanvas(SkeletonAnimation* skeleton, spSlot* slot, const std::string& slotName,
                                  const std::string& targetPath)
{
    Texture2D* target = Director::getInstance()->getTextureCache()->addImage(targetPath);
    if (!target) {
        LOGE(kTag, "SpineLogic: target picture %s does not load; slot %s gets no canvas", targetPath.c_str(),
             slotName.c_str());
        return nullptr;
    }
    ScribbleSpineNode* canvas = ScribbleSpineNode::create(target->getContentSize(), slotName);
    if (!canvas) return nullptr;
    canvas->setSkeletonAnimation(skeleton);
    canvas->setSlot(slot);
    canvas->displaySkin();
    canvas->setIgnoreAnchorPointForPosition(false);
    if (SlotCanvasWatch* watch = watchOf(skeleton)) watch->watch(canvas);
    return canvas;
}

Rect slotBox(const spSlot* slot)
{
    if (!slot) return Rect();
    // quad: top-left, bottom-left, top-right, bottom-right.
    const float* q = slot->quad;
    // With top-left (10, 90), bottom-left (10, 30) and bottom-right (60, 30), the result is origin
    // (10, 30), width 60 - 10 = 50 and height 90 - 30 = 60. Only these corners are read, so the
    // box matches the quad when the slot is upright, not when it is turned.
    const Vec2 bottomLeft(q[2], q[3]);
    return Rect(bottomLeft.x, bottomLeft.y, q[6] - bottomLeft.x, q[1] - bottomLeft.y);
}

void wipeSlotCanvas(ScribbleSpineNode* canvas)
{
    if (!canvas || !canvas->getCanvas()) return;
    const bool wasRunning = canvas->isRunning();
    if (!wasRunning) canvas->onEnter(); // so the fade runs on a canvas off the stage
    Sprite* picture = canvas->getCanvas()->getSprite();
    // The callback below captures a bare pointer, so this retain keeps the canvas alive through
    // the fade. The matching release comes last there, because it may free the canvas.
    canvas->retain();
    picture->runAction(Sequence::create(Spawn::create(FadeOut::create(0.3f), TintTo::create(0.3f, 0, 0, 0)),
                                        CallFunc::create([canvas, wasRunning] {
                                            // resetCanvas also brings the colour back to white.
                                            canvas->resetCanvas();
                                            canvas->getCanvas()->getSprite()->setOpacity(255);
                                            // Leaves the stage only if this wipe entered it and
                                            // the canvas gained no parent during the fade.
                                            // Otherwise it would stop a canvas that now stands in
                                            // a scene.
                                            if (!wasRunning && !canvas->getParent()) canvas->onExit();
                                            canvas->release();
                                        })));
}

Image* loadMask(const std::string& path)
{
    Image* mask = Image::create();
    if (!mask || !mask->initWithImageFile(path) || !mask->getData()) {
        LOGE(kTag, "SpineLogic: mask picture %s cannot be read; it never hits", path.c_str());
        return nullptr;
    }
    return mask;
}

int maskAlphaAt(const Image* mask, const Rect& box, const Vec2& q, unsigned char* rgba)
{
    // -1 differs from 0, which means a fully transparent pixel inside the picture. A null mask
    // also gives -1, so callers need no test of their own.
    if (!mask || !mask->getData() || !box.containsPoint(q)) return -1;
    const int width = mask->getWidth();
    const int height = mask->getHeight();
    const int column = static_cast<int>(std::floor(q.x - box.getMinX()));
    // Picture rows run downwards while y runs upwards. With height 100 and the box's bottom at 30,
    // y = 30.5 gives floor(99.5) = row 99, the lowest, and y = 129.5 gives row 0. Exactly y = 30
    // gives row 100, which the range test below rejects.
    const int row = static_cast<int>(std::floor(static_cast<float>(height) - (q.y - box.getMinY())));
    if (column < 0 || column >= width || row < 0 || row >= height) return -1;
    // Decoded pictures are always four bytes a pixel, whatever the file held.
    const size_t at = (static_cast<size_t>(row) * width + column) * 4;
    // The pixel's last byte, its alpha, must still lie within the data. Row 99, column 2 of a
    // picture 50 wide starts at (99 * 50 + 2) * 4 = 19808, so byte 19811 has to exist.
    if (at + 3 >= mask->getDataLen()) return -1;
    const unsigned char* pixel = mask->getData() + at;
    if (rgba) std::copy(pixel, pixel + 4, rgba);
    return pixel[3];
}

void holdCanvas(ScribbleSpineNode*& held, ScribbleSpineNode* canvas)
{
    if (held == canvas) return;
    // Retained before the old canvas is released, as that release may free it. Passing null just
    // lets go of the held one.
    if (canvas) canvas->retain();
    if (held) held->release();
    held = canvas;
}

} // namespace slotkit
