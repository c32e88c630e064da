#pragma once
// The game's stateless services: the screen lock against touches, one-shot delayed calls,
// nodes rendered into a picture, typed widget lookup, random numbers, a millisecond clock with
// dates, string split and the platform flags.

#include "util/WidgetEvents.h"

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/ui/Helper.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Armature;
class EventDispatcher;
class Node;
class RenderTexture;
} // namespace engine

class UtilSet : public engine::Ref {
public:
    struct kDate {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        long long millis = 0; // the timestamp the record was made from
    };

    using NodeTouchCallback = std::function<void(engine::Node*, TouchEventType)>;
    using WidgetCallback = std::function<void(engine::Ref*, TouchEventType)>;

    static constexpr int kLockTag = 34817;
    static constexpr int kLockZOrder = 32767;

    static UtilSet* getInstance();

    bool isiPhoneSystem() const { return false; }
    bool isAndroidSystem() const { return true; }

    // Locks stack: each lock adds a layer, each unlock removes one.
    void lockScreen();
    void unlockScreen();

    // Runs fn once after `delay` seconds. With an owner the call is dropped when the owner is
    // cleaned up (a screen that leaves); the returned key cancels it with cancelDelayInvoked.
    std::string delayInvoked(float delay, std::function<void(float)> fn);
    std::string delayInvoked(float delay, std::function<void(float)> fn, engine::Node* owner);
    void cancelDelayInvoked(const std::string& key, engine::Node* owner = nullptr);

    // Each returns an autoreleased render texture holding the nodes drawn into `size`.
    engine::RenderTexture* captureScreen(std::vector<engine::Node*> nodes, engine::Size size);
    engine::RenderTexture* captureScreenHZ(std::vector<engine::Node*> nodes, engine::Size size,
                                           const engine::Vec2& offset);
    engine::RenderTexture* captureNode(engine::Node* node, engine::Size size, const engine::Vec2& offset);

    // The first widget of that name under root; fn (when set) becomes its touch callback.
    engine::ui::Widget* findViewByName(engine::Node* root, const std::string& name, WidgetCallback fn = nullptr);
    template <typename T>
    T findViewByName(engine::Node* root, const std::string& name, WidgetCallback fn = nullptr)
    {
        return dynamic_cast<T>(findViewByName(root, name, fn));
    }

    engine::ui::Widget* loadWidgetFromJson(const std::string& file);
    void setWidgetsEvent(engine::Node* node, WidgetCallback fn);
    void setButtonsEvent(engine::Node* node, WidgetCallback fn);

    void addNodeEvent(engine::Node* node, engine::EventDispatcher* dispatcher, NodeTouchCallback fn);
    void addNodeMoveEvent(engine::Node* node, engine::EventDispatcher* dispatcher, NodeTouchCallback fn);
    // The bone's display node becomes the touch target.
    void addBoneEvent(engine::Armature* armature, const std::string& bone, engine::EventDispatcher* dispatcher,
                      NodeTouchCallback fn);
    static bool isAncestorsVisible(engine::Node* node);
    void setBonesBlendFuncAlpha(engine::Armature* armature);
    // An armature read fresh from its file, whose data is dropped again afterwards.
    engine::Armature* createArmature(const std::string& file, const std::string& name);
    void debugPosition(engine::Node* node, const engine::Vec2& start);

    // Inclusive ranges; an empty or reversed range gives `min`.
    int random(int min, int max);
    float randomF(float min, float max, float digits);
    bool percentToDo(float p);

    static int64_t currentTimeMillis();
    static std::string currentTimeMillisString();
    static kDate convertToDate(long long millis, int zoneHours);
    static kDate currentTimeDate();
    static std::string convertToDateFormat(const kDate& date, const char* format);
    static std::string getCurrentTimeFormat(const char* format);
    static int absDay(const kDate& date);

    template <typename T>
    static std::string atos(T value) { return std::to_string(value); }
    template <typename T>
    static T stoa(const std::string& text);

    // Pieces between separators, empty ones kept; an empty separator gives the whole text.
    static std::vector<std::string> split(std::string text, std::string separator);

private:
    UtilSet() = default;
    static UtilSet* _instance;
};

template <>
long long UtilSet::stoa<long long>(const std::string& text);
