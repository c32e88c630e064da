#pragma once
// Blows foam bubbles over the bean's bone: a move that starts on an opaque pixel of the bone's
// picture (the mask) makes a bubble of the bean's target picture there. Logic_3 makes at most
// one per 0.02 s; Logic_1_ext and Logic_5_ext (and the game's bubble logics) make one on every
// such move, growing to a random size, Logic_1_ext up to 151 of them. "logic_done" (name = the
// bone) at every release and tap.

#include "component/runtimetool/OperateLogic.h"

#include "engine/base/Rect.h"

#include <string>

namespace engine {
class Armature;
class Image;
class Node;
} // namespace engine

class Logic_3 : public OperateLogic {
public:
    RUNTIME_CREATOR(Logic_3)
    void dataRefresh() override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;
    void touchClick(const engine::Vec2& point) override;
    // Results fade out over 0.3 s and remove themselves; the list is emptied.
    void clearResults() override;

    // In the mask rectangle and on a pixel whose alpha is not 0.
    bool isInMask(const engine::Vec2& point) const;
    const engine::Rect& getMaskRect() const { return _maskRect; }

protected:
    Logic_3() = default;
    ~Logic_3() override;

    // How the mask is taken from the bone's picture.
    struct MaskForm {
        bool scaledByBoneData = false;
    };
    virtual MaskForm maskForm() const { return MaskForm(); }
    // A bubble at the point (the rate gate of Logic_3).
    virtual void bubbleAt(const engine::Vec2& point);
    // The ungated bubble of the derived logics: added to the layer at z, starting at 0.1 and
    // growing in 0.1 s to 0.5 + (random integer mod 10) / 10; none once `limit` results exist
    // (limit < 0: no limit).
    void growBubble(const engine::Vec2& point, int z, int limit);

    engine::Armature* _armature = nullptr;
    bool _createReady = true;
    engine::Rect _maskRect;
    std::string _bubblePath;
    engine::Image* _maskPixels = nullptr;
    int _maskWidth = 0;
    int _maskHeight = 0;

private:
    void takeMask();
};

class Logic_1_ext : public Logic_3 {
public:
    RUNTIME_CREATOR(Logic_1_ext)
    virtual void createBubbles(const engine::Vec2& point);

protected:
    Logic_1_ext() = default;
    MaskForm maskForm() const override;
    void bubbleAt(const engine::Vec2& point) override { createBubbles(point); }
};

class Logic_5_ext : public Logic_3 {
public:
    RUNTIME_CREATOR(Logic_5_ext)
    virtual void createBubbles(const engine::Vec2& point);

protected:
    Logic_5_ext() = default;
    void bubbleAt(const engine::Vec2& point) override { createBubbles(point); }
};
