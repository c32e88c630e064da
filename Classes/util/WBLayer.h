#pragma once
// The base of every screen: background, content and UI layers (z 0, 50, 100) and a back-key
// hook; a screen is offered the back key while it is on stage.

#include "util/KeypadDelegate.h"

#include "engine/scene/Layer.h"

#include <functional>

class WBLayer : public engine::Layer, public KeypadDelegate {
public:
    static WBLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void addToBgLayer(engine::Node* node, int z = 0, int tag = 0);
    void addToContentLayer(engine::Node* node, int z = 0, int tag = 0);
    void addToUILayer(engine::Node* node, int z = 0, int tag = 0);

    // The back function's answer when one is set, else false.
    bool onBackKeyDown() override;
    virtual void setBackFunc(std::function<bool()> fn);

    // True when the node and every ancestor up to the root are visible.
    bool isNodeVisiable(engine::Node* node) const;

    engine::Layer* getBgLayer() const { return _bgLayer; }
    engine::Layer* getContentLayer() const { return _contentLayer; }
    engine::Layer* getUILayer() const { return _uiLayer; }

protected:
    WBLayer() = default;
    ~WBLayer() override;

    engine::Layer* _bgLayer = nullptr;
    engine::Layer* _contentLayer = nullptr;
    engine::Layer* _uiLayer = nullptr;
    std::function<bool()> _backFunc;
};
