#pragma once
// The canvas steps every slot painter logic takes, whichever logic family it belongs to: the
// bean's model seen as a skeleton, the canvas of the bean's slot (from the canvas cache, bound
// to this visit's model, or made from the target picture), the target picture it reveals, the
// aim before a stroke, the stroke and the wipe. A painter logic owns one and adds only its own
// brush and target set-up and what its touches do beyond these steps.
//
// The canvas is retained while held: another logic of the same slot may drop it from the
// cache, and the painter keeps a canvas it still paints.

#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"

#include <functional>
#include <string>

class ScribbleSpineNode;
class ToolBean;

namespace engine {
class Node;
class SkeletonAnimation;
class spSlot;
} // namespace engine

class SlotPainter {
public:
    // The make-up painters' target: "makeup/<targetPath>/<index>.png".
    static const char* const kMakeUpPattern;

    // What a set-up found for the slot.
    enum class Canvas { None, Cached, Made };

    SlotPainter() = default;
    ~SlotPainter();
    SlotPainter(const SlotPainter&) = delete;
    SlotPainter& operator=(const SlotPainter&) = delete;

    // A painter's set-up after the logic's base step; without a bean nothing happens (None).
    // Otherwise it lets go of the canvas held so far, takes the bean's target as a skeleton
    // (else one log line, None) and finds the slot named boneName (else, when
    // `logsMissingSlot`, one log line, None); then `formatTarget` builds the target path. A
    // canvas cached under the slot's name is bound to this model and held (Cached); otherwise a
    // new one of the target picture's size is made, cached, bound and held, not yet in the
    // scene (Made), or none when the picture does not load (one log line, None).
    Canvas setUp(const ToolBean* bean, bool logsMissingSlot, const std::function<void()>& formatTarget);
    // The same, missing slots logged, the target path made with formatTarget(bean, pattern, number).
    Canvas setUp(const ToolBean* bean, const char* pattern, long number);
    // The make-up painters' set-up: setUp with "makeup/<targetPath>/<index>.png", and a canvas
    // just made gets setUpMakeUpCanvas with the bean's brush. True only for a canvas just made.
    bool setUpMakeUp(const ToolBean* bean, long index);
    // The bean's target as a skeleton, kept (null after one log line when it is none).
    engine::SkeletonAnimation* takeSkeleton(const ToolBean* bean);

    // The target path from the bean's targetPath and a number, with a printf pattern taking a
    // string and a long.
    void formatTarget(const ToolBean* bean, const char* pattern, long number);

    // The make-up set-up of a canvas just made: it reveals the target through the bean's brush
    // (type 0, scale 1), is not painted by its own touches, its brush is solid, and it stands in
    // its skeleton's parent at z -1000.
    void setUpMakeUpCanvas(const std::string& brushPath);
    // The whole target picture painted into the canvas at once.
    void prefill();
    // The canvas takes the current target and the brush (type 0, scale 1) again.
    void reaim(const std::string& brushPath);
    // Before a stroke: the canvas takes the current target and a brush of type 0 (the bean's
    // brush picture, or the brush picture it has when `brushPath` is null), and the target is
    // revealed solid. False without a canvas.
    bool aimForStroke(const std::string* brushPath);
    // The canvas takes the current target at once, when there is one.
    void retarget();
    // A stroke from `from` to `to` (world points), when there is a canvas.
    void stroke(const engine::Vec2& from, const engine::Vec2& to);
    // With a canvas: `results` is emptied and the painting fades out (0.3 s, tinting black)
    // and is cleared.
    void wipe(engine::Vector<engine::Node*>& results);

    const std::string& targetPath() const { return _targetPath; }
    void setTargetPath(const std::string& path) { _targetPath = path; }
    ScribbleSpineNode* canvas() const { return _canvas; }
    engine::SkeletonAnimation* skeleton() const { return _skeleton; }

    // The bean's brush picture, or an empty path without a bean.
    static const std::string& brushOf(const ToolBean* bean);

private:
    void hold(ScribbleSpineNode* canvas);

    std::string _targetPath;
    engine::SkeletonAnimation* _skeleton = nullptr; // not retained: the scene owns the model
    ScribbleSpineNode* _canvas = nullptr;           // retained
};
