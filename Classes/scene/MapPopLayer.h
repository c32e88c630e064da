#pragma once
// A modal chooser to jump from one module to another (the intro story, the spa, the make-up
// table, the wardrobe, the photo): the button of the module it was opened from is dimmed, and
// a choice resets the makeover state and enters the chosen scene. No screen opens it today.

#include "util/StudioLayer.h"

#include <functional>
#include <string>

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
} // namespace engine

class MapPopLayer : public StudioLayer {
public:
    using Delegate = std::function<bool(engine::Ref*, TouchEventType)>;
    static constexpr const char* kLayout = "studio/ballot_screen.csb";
    static constexpr float kStandbyDelay = 0.6f;
    static constexpr float kCloseDelay = 0.5f;

    // Opened from `moduleName` ("story", "spa", "make_up", "dress_up" or "show") over the
    // running scene; null when it could not be made.
    static MapPopLayer* mapPopShow(const std::string& moduleName);
    static MapPopLayer* create(const std::string& moduleName);
    virtual bool init(const std::string& moduleName);

    // Kept for the opener; the popup never calls it.
    void setDelegate(Delegate fn) { _delegate = std::move(fn); }
    // "out", then the popup goes 0.5 s later. The argument has no effect.
    void popClose(bool animated = true);
    const std::string& getModuleName() const { return _moduleName; }

    void onEnter() override;
    void onExit() override;
    // The key passes on to the screen below.
    bool onBackKeyDown() override { return false; }
    void onButtonClick(engine::Ref* sender, TouchEventType type) override;

protected:
    MapPopLayer() = default;
    ~MapPopLayer() override;

private:
    Delegate _delegate;
    std::string _moduleName;
    engine::EventListenerTouchOneByOne* _listener = nullptr;
    engine::LayerColor* _backing = nullptr;
};
