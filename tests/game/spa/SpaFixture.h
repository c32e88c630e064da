#pragma once
// The real game launched and put straight into the spa (the splash and the title screen are
// other tests' work; the way in from the map has its own test), with what the spa tests share: the pager's tools by (page, index), page turns and tool
// strokes as a finger gives them (up from the pager onto the face), the model's slots, and
// what the host and the sound engine were asked.

#include "game/story/StoryMapFixture.h"

#include "component/runtimetool/Tool.h"
#include "scene/SpaScene.h"

#include "engine/base/Rect.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"

#include <string>

class SpaFixture : public StoryMapFixture {
protected:
    // The pager's row of tools, in design units (y of the tools' centres).
    static constexpr float kToolRowY = 230.f;

    void SetUp() override;

    // A new spa on the director, settled; null when it never came.
    SpaScene* enterSpa();

    Tool* tool(int page, int index) const;
    engine::spSlot* slot(const std::string& name) const;
    float alpha(const std::string& name) const;
    // The centre of the quad the slot was last drawn with (world space: the content layer
    // stands at the origin).
    engine::Vec2 slotCentre(const std::string& name) const;
    // Swipes the pager one page on (a finger moving left) or back, then waits for it to settle.
    void swipePage(bool forward = true);
    // Swipes until the pager shows `page`.
    void turnTo(int page);

    // Lands on the tool in the pager, pulls it up (a steep move: the tool, not the page) and
    // brings it to `point` in a few moves; the finger stays down.
    void pickUp(Tool* tool, const engine::Vec2& point, int side = 0);
    // The same from wherever the finger lands (a tool caught on its way home, say).
    void pickUpFrom(const engine::Vec2& start, const engine::Vec2& point);
    // `moves` moves around `point`, a frame each.
    void rub(const engine::Vec2& point, int moves);
    void lift() { touchEnded(_finger); }
    // pickUp, rub, lift.
    void stroke(Tool* tool, const engine::Vec2& point, int moves);

    static int hostCalls(const std::string& call);
    static bool screenLocked();

    SpaScene* _spa = nullptr;
    engine::Vec2 _finger;
};
