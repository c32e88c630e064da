/*
 * Chooses one of several overlapping skeleton slots by reading mask pixels under the finger, and
 * tints the chosen one. dataRefresh has to run first: it finds the skeleton, fills the name list
 * and takes masks from a class-wide set, loading those that are absent. touchDown then measures
 * the hit boxes, and touchMove and touchEnd pass their point to checkSlotChoose, which reads boxes
 * and masks together. The mask setters write the object's own entry and the class-wide one through
 * setEntry.
 */
#include "myeffect/MySpineLogic_1.h"

#include "component/runtimetool/ToolBean.h"
#include "myeffect/SlotCanvasKit.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"

using namespace engine;
using namespace slotkit;

namespace {

const char* kTag = "MySpineLogic_1";
const std::vector<std::string> kCurls = {"juanfa3_1_1", "juanfa3_2_1", "juanfa3_5_1",
                                         "juanfa3_3_1", "juanfa3_4_1", "juanfa3_5_1"};
constexpr int kShared = 2;     // entry 5 shows the same slot as entry 2
constexpr int kSharing = 5;
constexpr float kSplitX = 320.f;
constexpr int kChosenAlpha = 30;

// The class-wide set, each entry retained by the set.
std::array<Image*, MySpineLogic_1::kEntries>& classMasks()
{
    static std::array<Image*, MySpineLogic_1::kEntries> masks{};
    return masks;
}

void hold(Image*& slot, Image* image)
{
    // The same image returns early, so its count stays as it was. Otherwise the new image is
    // retained before the old one is released, and null simply empties the slot.
    if (slot == image) return;
    if (image) image->retain();
    if (slot) slot->release();
    slot = image;
}

} // namespace

MySpineLogic_1::~MySpineLogic_1()
{
    for (Image*& mask : _masks) hold(mask, nullptr);
    // The next chooser's dataRefresh loads the set again.
    for (Image*& mask : classMasks()) hold(mask, nullptr);
}

Image* MySpineLogic_1::getMask(int index) const
{
    return index >= 0 && index < kEntries ? _masks[index] : nullptr;
}

void MySpineLogic_1::dataRefresh()
{
    OperateLogic::dataRefresh();
    if (!_bean) return;
    _skeleton = skeletonOf(_bean);
    if (!_skeleton) return;
    _slotNames = kCurls;
    auto& shared = classMasks();
    for (int i = 0; i < kEntries; ++i) {
        // An entry already in the set is not loaded again. An empty entry whose slot the model
        // lacks stays null, and the touch methods pass over it.
        if (!shared[i]) {
            LOGD(kTag, "bone name = %s", _slotNames[i].c_str());
            if (_skeleton->findSlot(_slotNames[i])) {
                // The ascending loop has already dealt with entry 2, so its picture can be taken
                // over here without a second load.
                if (i == kSharing) {
                    hold(shared[i], shared[kShared]);
                } else {
                    hold(shared[i], loadMask("hair/module_style/" + _bean->targetPath + "/" + _slotNames[i] + ".png"));
                }
            }
        }
        // Outside the test above, so that masks another chooser loaded are retained by this object
        // too.
        hold(_masks[i], shared[i]);
        _hitBoxes[i].reset();
    }
}

void MySpineLogic_1::touchDown(const Vec2& point)
{
    OperateLogic::touchDown(point);
    if (!_skeleton) return;
    for (int i = 0; i < kEntries && i < static_cast<int>(_slotNames.size()); ++i) {
        // A box is measured once and kept until dataRefresh resets it.
        if (_hitBoxes[i]) continue;
        LOGD(kTag, "bone name = %s", _slotNames[i].c_str());
        spSlot* slot = _skeleton->findSlot(_slotNames[i]);
        if (!slot || !_masks[i]) continue; // no mask: nothing to measure the box by
        const Rect box = slotBox(slot);
        const int w = _masks[i]->getWidth();
        const int h = _masks[i]->getHeight();
        // The size comes from the mask, not from the drawn quad, because maskAlphaAt reads one
        // pixel per unit: a 40 by 60 mask needs a 40 by 60 box.
        _hitBoxes[i] = Rect(box.origin.x, box.origin.y, float(w), float(h));
        LOGD(kTag, "size=================t=%d,%d", w, h);
    }
}

int MySpineLogic_1::checkSlotChoose(const Vec2& q) const
{
    LOGD(kTag, "%f,=====now %f", q.x, q.y);
    LOGD(kTag, "%f,=====tempNow %f", q.x, q.y);
    // x = 320 itself tries entries 0, 1, 2 and x = 321 tries 3, 4, 5. The loop ends at the first
    // hit, so the lower entry wins where masks overlap.
    const int first = q.x <= kSplitX ? 0 : 3;
    int chosen = kNone;
    for (int i = first; i < first + 3 && chosen == kNone; ++i) {
        if (!_hitBoxes[i]) continue;
        unsigned char rgba[4] = {0, 0, 0, 0};
        const int alpha = maskAlphaAt(_masks[i], *_hitBoxes[i], q, rgba);
        if (alpha < 0) continue;
        LOGD(kTag, "rpga=====%d, %d, %d, %d, in = %d", rgba[0], rgba[1], rgba[2], rgba[3], i);
        if (alpha > kChosenAlpha) chosen = i;
    }
    LOGD(kTag, "choose %d", chosen);
    return chosen;
}

void MySpineLogic_1::setSlotColour(int index, float r, float g, float b, float a)
{
    spSlot* slot = _skeleton ? _skeleton->findSlot(_slotNames[index]) : nullptr;
    if (!slot) return;
    slot->color.r = r;
    slot->color.g = g;
    slot->color.b = b;
    slot->color.a = a;
}

void MySpineLogic_1::touchMove(const Vec2& from, const Vec2& to)
{
    OperateLogic::touchMove(from, to);
    if (!_skeleton || _slotNames.size() < kEntries) return;
    const int chosen = checkSlotChoose(to);
    // Entries 2 and 5 colour the same slot. With 2 chosen, i = 2 dims it and i = 5 must be
    // skipped, or it would light up again. With 5 chosen, i = 2 lights it first and i = 5 dims it
    // afterwards.
    for (int i = 0; i < kEntries; ++i) {
        if (i == chosen) {
            setSlotColour(i, 0.2f, 0.2f, 0.2f, 0.65f);
        } else if (!(chosen == kShared && i == kSharing)) {
            setSlotColour(i, 1.f, 1.f, 1.f, 1.f);
        }
    }
}

void MySpineLogic_1::touchEnd(const Vec2& point)
{
    OperateLogic::touchEnd(point);
    if (!_skeleton || _slotNames.size() < kEntries) return;
    const int chosen = checkSlotChoose(point);
    if (chosen == kNone) return;
    dispatchLogicEvent("logic_done", _slotNames[chosen]);
    setSlotColour(chosen, 1.f, 1.f, 1.f, 1.f);
}

void MySpineLogic_1::setEntry(int index, Image* image)
{
    hold(_masks[index], image);
    hold(classMasks()[index], image);
}

void MySpineLogic_1::changeImageDataIndex(int index, Image* image)
{
    if (index < 0 || index >= kEntries) return;
    if (index == kShared || index == kSharing) {
        setEntry(kShared, image);
        setEntry(kSharing, image);
    } else {
        setEntry(index, image);
    }
}

void MySpineLogic_1::changeImageDataName(const std::string& name, Image* image)
{
    for (int i = 0; i < static_cast<int>(_slotNames.size()); ++i) {
        if (_slotNames[i] == name) return changeImageDataIndex(i, image);
    }
}

void MySpineLogic_1::changeImageDataName_path(const std::string& name, const std::string& path)
{
    changeImageDataName(name, loadMask(path));
}

void MySpineLogic_1::updataImageDatas(const std::vector<std::string>& paths)
{
    if (paths.size() < 5) {
        LOGE(kTag, "MySpineLogic_1: %zu curl masks given, 5 needed; masks kept", paths.size());
        return;
    }
    const int order[5] = {0, 1, 4, 2, 3};
    // Path 4 goes to entry 2 and through it to entry 5, so five rounds fill six entries. A picture
    // that does not load arrives as null and empties its entry.
    for (int i = 0; i < 5; ++i) changeImageDataIndex(i, loadMask(paths[order[i]]));
}
