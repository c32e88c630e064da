#pragma once
// Rubs a painted layer off the bean's bone: the bone's canvas starts showing the whole target,
// and while the finger is down a stamp every 0.05 s along the last move keeps 90 % of the canvas
// under it, so the layer wears away where the finger works. "logic_begin" at touch-down,
// "logic_done" at touch-end (name = the bone). Logic_2_ext also wipes bubbles off meanwhile.

#include "component/runtimetool/OperateLogic.h"

class ScribbleArmatureNode;

namespace engine {
class Armature;
}

class Logic_2 : public OperateLogic {
public:
    RUNTIME_CREATOR(Logic_2)
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;

protected:
    Logic_2() = default;
    ~Logic_2() override;

    engine::Vec2 _from;
    engine::Vec2 _to;
    engine::Armature* _armature = nullptr;
    ScribbleArmatureNode* _canvas = nullptr;
};

// The bubble wipe of the rubbing logics: from touch-down to touch-end a check every `interval`
// takes off at most 10 of the results that the finger's path since the last check crossed.
class BubbleWiper {
public:
    BubbleWiper(int samples, float interval, float shrinkSeconds)
        : _samples(samples), _interval(interval), _shrinkSeconds(shrinkSeconds) {}

    float interval() const { return _interval; }
    void start(const engine::Vec2& point)
    {
        _wipePoint = point;
        _lastChecked = point;
    }
    void moveTo(const engine::Vec2& point) { _wipePoint = point; }
    const engine::Vec2& getWipePoint() const { return _wipePoint; }
    // One check over `bubbles`.
    void check(engine::Vector<engine::Node*>& bubbles);

private:
    int _samples;
    float _interval;
    float _shrinkSeconds;
    engine::Vec2 _wipePoint;
    engine::Vec2 _lastChecked;
};

// Logic_2 with the bubble wipe running from touch-down to touch-end (a check every 0.1 s, a hit
// bubble shrinking over 0.2 s); results fade out over 0.1 s when cleared.
class WipingLogic_2 : public Logic_2 {
public:
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& from, const engine::Vec2& to) override;
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;

protected:
    explicit WipingLogic_2(int samples) : _wiper(samples, 0.1f, 0.2f) {}

    BubbleWiper _wiper;
};

// Samples the finger's path at 20 points a check.
class Logic_2_ext : public WipingLogic_2 {
public:
    RUNTIME_CREATOR(Logic_2_ext)
    // Adopts the nodes it does not hold yet (another tool's bubbles).
    void addNode(const engine::Vector<engine::Node*>& nodes);

protected:
    Logic_2_ext() : WipingLogic_2(20) {}
};
