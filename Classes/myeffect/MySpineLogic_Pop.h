#pragma once
// Foam on a slot of a skeleton model: where a move starts over the opaque part of the mask
// picture "content/spa/<boneName>.png" (standing at the slot's box), a bubble (the picture
// named by the bean's targetPath) grows; release reports "logic_done" {tool, boneName}.
// Bubbles are not limited: one a move over the mask.

#include "component/runtimetool/OperateLogic.h"

#include "engine/base/Rect.h"
#include "engine/base/Size.h"

#include <string>

namespace engine {
class Image;
class SkeletonAnimation;
} // namespace engine

class MySpineLogic_Pop : public OperateLogic {
public:
    RUNTIME_CREATOR(MySpineLogic_Pop)
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;
    // Every bubble fades out over 0.3 s and goes; the list is emptied at once.
    void clearResults() override;

    // Whether q lies over a pixel of the mask whose alpha is above 0.
    bool hitsMask(const engine::Vec2& q) const;

protected:
    MySpineLogic_Pop() = default;
    ~MySpineLogic_Pop() override;
    virtual std::string maskPath() const;
    void bubbleAt(const engine::Vec2& q);

    engine::SkeletonAnimation* _skeleton = nullptr;
    engine::Size _visibleSize;
    engine::Image* _mask = nullptr; // retained
    engine::Rect _box;
};

// The towel: every move over the opaque part of "content/hairSpa/spa/washinghair.png" reports
// "logic_done" {tool, boneName}; no bubbles. Release is the base one (its loop sound stops).
class MySpineLogic_Towel : public MySpineLogic_Pop {
public:
    RUNTIME_CREATOR(MySpineLogic_Towel)
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;

protected:
    MySpineLogic_Towel() = default;
    std::string maskPath() const override { return "content/hairSpa/spa/washinghair.png"; }
};
