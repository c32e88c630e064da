#pragma once
// Node services of the nail salon and the story map: plain nodes and widgets as touch targets
// with one callback record, a screen lock, animation chains, captures, delayed calls under a
// random key, random numbers, times and a few layout-margin helpers.

#include "commonlayer/AnimationChain.h"
#include "util/UtilSet.h"
#include "util/WidgetEvents.h"

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Types.h"

#include <cstdint>
#include <map>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Action;
class Armature;
class Bone;
class Event;
class LayerColor;
class Node;
class RenderTexture;
class Sprite;
class Touch;
} // namespace engine

class NodeKit {
public:
    struct _EventParams {
        engine::Ref* target = nullptr;
        int type = 0; // 0 began, 1 moved, 2 ended, 3 cancelled
        engine::Touch* touch = nullptr;
        engine::Event* event = nullptr;

        bool isTouchBegan() const { return type == 0; }
        bool isTouchMoved() const { return type == 1; }
        bool isTouchEnded() const { return type == 2; }
        bool isTouchCanceled() const { return type == 3; }
        template <typename T>
        T* getRef() const { return dynamic_cast<T*>(target); }
    };
    using EventCallback = std::function<void(_EventParams)>;
    using WidgetCallback = std::function<void(engine::Ref*, TouchEventType)>;
    using kDate = UtilSet::kDate;

    // Its own tag, so that this lock and the utility singleton's never remove each other.
    static constexpr int kLockTag = 34818;
    static constexpr int kLockZOrder = 65534;
    // A margin side given this value is left unchanged.
    static constexpr float kKeepMargin = -32768.f;

    static NodeKit* getInstance();

    // --- touch targets ---------------------------------------------------------------------
    void setNodeEvent(engine::Node* node, bool followFinger, EventCallback fn, bool swallow);
    void addNodeEvent(engine::Node* node, EventCallback fn, bool swallow = true);
    void addNodeMoveEvent(engine::Node* node, EventCallback fn);
    engine::ui::Widget* findViewByName(engine::Node* root, const std::string& name, WidgetCallback fn = nullptr);
    void addWidgetEvent(engine::ui::Widget* root, const std::string& name, WidgetCallback fn);
    void setWidgetsEvent(engine::Node* node, WidgetCallback fn);
    void setButtonsEvent(engine::Node* node, WidgetCallback fn);
    // World origin of the node with its unscaled content size.
    engine::Rect getNodeRect(engine::Node* node) const;
    bool isPointInNode(const engine::Vec2& p, engine::Node* node) const;
    static bool isAncestorsVisible(engine::Node* node);

    // --- screen lock -----------------------------------------------------------------------
    void lockScreen();
    void unlockScreen();
    engine::LayerColor* createLayerColor(const engine::Rect& r, engine::Color4B c);
    void setLayerColorCenterOfScreen(engine::LayerColor* layer);

    // --- bones and skins (bone armatures) ----------------------------------------------------
    // A touch target over the bone: a node named after the bone, added to `parent` with the
    // world position of the bone's display centre as its position (so `parent` is to sit at
    // the world origin, unscaled); it does not follow the bone afterwards.
    void addBoneEvent(engine::Node* parent, engine::Armature* armature, const std::string& bone, EventCallback fn);
    void changeBoneSkin(engine::Armature* armature, const std::string& bone, const std::string& image);
    void changeBoneSkin(engine::Armature* armature, const std::string& bone, engine::Sprite* sprite);
    void hideBone(engine::Armature* armature, const std::string& bone);
    void showBone(engine::Armature* armature, const std::string& bone);
    bool isTouchInBone(engine::Bone* bone, const engine::Vec2& p) const { return false; }
    void setBonesBlendFuncAlpha(engine::Armature* armature);
    void changeSkinWithScale(engine::Armature* armature, const std::string& bone, engine::Node* display, float scale);

    // Plays the armature's animations one after another: sequenceAniamtions(a, "in", "idle",
    // "SequenceEnd").
    template <typename... Rest>
    void sequenceAniamtions(engine::Armature* armature, const char* first, Rest... rest)
    {
        sequenceAnimations(armature, AnimationChain::namesUntilEnd(first, rest...));
    }
    void sequenceAnimations(engine::Armature* armature, std::vector<std::string> names);

    // --- animation chains --------------------------------------------------------------------
    // The chain of one animation player (one per armature); see AnimationChain.
    AnimationChain& chainFor(const void* player) { return _chains[player]; }
    void dropChain(const void* player) { _chains.erase(player); }

    // --- pictures ----------------------------------------------------------------------------
    engine::RenderTexture* captureScreen(std::vector<engine::Node*> nodes, engine::Size size, bool keepScale);
    engine::Sprite* getScaleSprite(engine::Sprite* sprite, float scale);

    // --- widgets -----------------------------------------------------------------------------
    engine::ui::Widget* loadWidgetFromJson(const std::string& file);
    void widgetMarginTo(engine::ui::Widget* w, float left, float top, float right, float bottom);
    void widgetMarginBy(engine::ui::Widget* w, float left, float top, float right, float bottom);
    engine::Action* widgetMoveBy(engine::ui::Widget* w, float duration, engine::Vec2 delta);
    void setPositionBy(engine::Node* node, float dx, float dy);

    // --- delayed calls -----------------------------------------------------------------------
    // With a node the call dies with the node's actions; without one it runs from the scheduler
    // (cancelDelayInvoked drops it). Returns the key.
    std::string delayInvoked(float delay, std::function<void()> fn, engine::Node* node = nullptr);
    void cancelDelayInvoked(const std::string& key);
    std::string randomUUID(bool lowercase);

    // --- numbers, times and text -------------------------------------------------------------
    int randomI(int min, int max) { return UtilSet::getInstance()->random(min, max); }
    float randomF(float min, float max, float digits) { return UtilSet::getInstance()->randomF(min, max, digits); }
    bool percentToDo(float p) { return UtilSet::getInstance()->percentToDo(p); }
    static int64_t currentTimeMillis() { return UtilSet::currentTimeMillis(); }
    static std::string currentTimeMillisString() { return UtilSet::currentTimeMillisString(); }
    static kDate convertToDate(long long ms, int zoneHours) { return UtilSet::convertToDate(ms, zoneHours); }
    static kDate currentTimeDate() { return UtilSet::currentTimeDate(); }
    static std::string convertToDateFormat(const kDate& d, const char* f) { return UtilSet::convertToDateFormat(d, f); }
    static std::string getCurrentTimeFormat(const char* f) { return UtilSet::getCurrentTimeFormat(f); }
    static int absDay(const kDate& d) { return UtilSet::absDay(d); }
    template <typename T>
    static std::string atos(T v) { return UtilSet::atos<T>(v); }
    static std::vector<std::string> split(std::string text, std::string sep) { return UtilSet::split(text, sep); }
    // The text between the last character of `left` and the next `right` after it.
    static std::string splitEdges(const std::string& text, const std::string& left, const std::string& right);

    bool isiPhoneSystem() const { return false; }
    bool isAndroidSystem() const { return true; }

    // --- debugging aids (inert unless debug mode is on) --------------------------------------
    void setDebugModel(bool on) { _debugMode = on; }
    bool isDebugModel() const { return _debugMode; }
    void debugRect(const engine::Rect& r, engine::Node* parent);
    void debugEnter(engine::Vec2 p, engine::Node* parent, std::function<void()> fn);
    void debugPosition(engine::Node* node, const engine::Vec2& start);
    void debugScale(engine::Node* node, float step);

private:
    NodeKit() = default;
    static NodeKit* _pHelper;

    bool _debugMode = false;
    std::map<const void*, AnimationChain> _chains;
};
