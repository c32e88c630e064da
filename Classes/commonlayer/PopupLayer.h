#pragma once
// The modal question every screen asks (go home, go to the map, quit) and the rate-us prompt:
// a layout over a half-dark veil that swallows every touch, whose yes and no answers run after
// the 0.5 s closing animation. A popup is shown whenever one is asked for: a screen that must
// not stack two questions keeps track of its own.

#include "util/StudioLayer.h"

#include <functional>

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
} // namespace engine

class PopupLayer : public StudioLayer {
public:
    static constexpr int kTypeMap = 2;
    static constexpr int kTypeQuit = 3;
    static constexpr int kTypeHome = 4;
    static constexpr int kTypeRateUs = 4095;
    // Where popShowRateUs puts the popup under a given parent.
    static constexpr int kParentZOrder = 200;
    static constexpr float kOpenSeconds = 0.6f;
    static constexpr float kCloseSeconds = 0.5f;

    using Delegate = std::function<bool(engine::Ref*, TouchEventType)>;

    // Adds the popup to the running scene with both answers (over any popup already up); null
    // only when it cannot be made or no scene runs.
    static PopupLayer* popShow(const int& type, std::function<void()> yes, std::function<void()> no);
    // As popShow, under `parent` at z 200 when one is given.
    static PopupLayer* popShowRateUs(const int& type, std::function<void()> yes, std::function<void()> no,
                                     engine::Node* parent);
    static PopupLayer* create(const int& type);

    virtual bool init(const int& type);
    void onEnter() override;
    bool onBackKeyDown() override { return false; }
    void onButtonClick(engine::Ref* sender, TouchEventType type) override;

    void setYesCallback(std::function<void()> fn) { _yesCallback = std::move(fn); }
    void setNoCallback(std::function<void()> fn) { _noCallback = std::move(fn); }
    void setDelegate(Delegate fn) { _delegate = std::move(fn); }
    void cleanCallback();
    // Plays "out"; 0.5 s later runs the chosen answer and removes the popup. Only the first
    // close of a popup counts.
    void popClose(bool yes);

    int getType() const { return _type; }

protected:
    PopupLayer() = default;
    ~PopupLayer() override;

private:
    static PopupLayer* show(const int& type, std::function<void()> yes, std::function<void()> no,
                            engine::Node* parent, int z);
    void playTimeline(const char* name, bool loop);

    Delegate _delegate;
    std::function<void()> _yesCallback;
    std::function<void()> _noCallback;
    int _type = 0;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    engine::LayerColor* _veil = nullptr;
    bool _closing = false;
};
