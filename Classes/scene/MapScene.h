#pragma once
// The story map, the hub of the game: a wide town strip that creeps sideways by itself (until
// a finger is on it), five animated places on it, and a tap on a place zooms into it and
// enters its screen. The first visit of a run opens with a locked pan over the whole town and
// then a hand pointing at the spa. Every build resets the makeover choices and hair tables.

#include "util/StudioLayer.h"

#include "engine/base/Rect.h"
#include "engine/base/Types.h"

#include <functional>
#include <string>
#include <vector>

class CycleScrollView;
class UIButtonLayer;

namespace engine {
class Armature;
class Event;
class EventListenerTouchOneByOne;
class LayerColor;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
} // namespace engine

// One place of the map. The second point, the flag and the screen name are kept as the
// table gives them; nothing reads them.
struct _ModelInfo {
    engine::Vec2 position;
    engine::Vec2 secondPoint;
    int zOrder = 0;
    float scale = 1.f;
    bool flag = false;
    std::string skeletonName; // "animation/map/<name>.json" with ".atlas"
    std::string screenName;
    std::string sound;        // "sounds/map/<sound>"
    std::function<void()> action;
};

class MapScene : public StudioLayer {
public:
    static constexpr const char* kScreenEvent = "parlor2.0_map";
    static constexpr const char* kMusic = "sounds/bg/home,map,show.mp3";
    static constexpr float kScrollInterval = 0.02f;
    static constexpr float kScrollStep = 2.f;
    static constexpr float kEndPause = 5.f;
    // A move of more than this many units sideways makes the touch a drag, not a tap.
    static constexpr float kDragThreshold = 5.f;
    static constexpr float kIntroPanLength = 5.5f;
    static constexpr float kZoomSeconds = 0.65f;
    static constexpr float kZoomScale = 1.35f;
    static constexpr float kEnterDelay = 0.2f;

    // The five places, in their order (the row is also the skeleton's node name).
    static const std::vector<_ModelInfo>& modelInfos();

    // The first-visit intro has not run yet in this process.
    static bool _isFirst;
    // The strip's offset to show when the map is built again (saved when a place is tapped).
    static engine::Vec2 _vScrollOffset;

    static engine::Scene* scene();
    static MapScene* create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onBackKeyDown() override;

    void initScrollView();
    void initModels();
    void initParts();
    void addEventListener();
    // The union of the place's drawn slot quads, in the strip container's space; a place not
    // drawn yet gives a rectangle of negative size that holds no point.
    engine::Rect getSkeletonBoundingBox(engine::SkeletonAnimation* skeleton) const;
    void modelClick(engine::Ref* sender, TouchEventType type);
    void gotoOtherScene(int row);
    void playParticle(const engine::Vec2& point);
    void openSchedulerScroll();
    void schedulerScrollCall(float dt);

    CycleScrollView* getStrip() const { return _strip; }
    UIButtonLayer* getButtonBar() const { return _buttonBar; }
    const std::vector<engine::SkeletonAnimation*>& getPlaces() const { return _places; }
    engine::Armature* getHand() const { return _hand; }
    bool isIntroRunning() const { return _introRunning; }
    bool isAutoScrollEnabled() const { return _autoScrollEnabled; }
    bool isNotTouching() const { return _notTouching; }
    bool isTapped() const { return _tapped; }
    const engine::Vec2& getEndOffset() const { return _endOffset; }

protected:
    MapScene() = default;
    ~MapScene() override;

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void runIntro();
    // Auto-scroll off now and on again after the end pause.
    void pauseAutoScroll();
    void cancelIntroCalls();

    bool _tapped = false;
    bool _dragging = false;
    CycleScrollView* _strip = nullptr;
    UIButtonLayer* _buttonBar = nullptr;
    bool _enterActionPending = true;
    std::vector<engine::SkeletonAnimation*> _places;
    engine::Armature* _hand = nullptr;
    engine::Sprite* _decoration = nullptr;
    bool _notTouching = true;
    bool _introRunning = false;
    bool _scrollTowardsEnd = true;
    bool _autoScrollEnabled = true;
    engine::Vec2 _endOffset;

    engine::LayerColor* _touchLayer = nullptr;
    engine::EventListenerTouchOneByOne* _listener = nullptr;
    // The intro's delayed calls run from the scheduler, not from this node: cancelled when
    // the map leaves the stage, so none reaches a map that is gone.
    std::vector<std::string> _introCalls;
};
