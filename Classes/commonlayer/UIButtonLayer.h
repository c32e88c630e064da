#pragma once
// The button bar the map and the makeover screens lay over their content: home and map
// (each behind a question), the rate-us prompt, the more-games panel, the sound switch and a
// settings fold that plays the layout's "in" and "out".

#include "util/StudioLayer.h"

#include <functional>
#include <string>

class QVTMoreGameButton;

class UIButtonLayer : public StudioLayer {
public:
    using Delegate = std::function<bool(engine::Ref*, TouchEventType)>;
    // The settings check box, for the click handler and closeSetting alike.
    static constexpr const char* kUnfoldName = "btn_unfold";
    static constexpr float kEnterOutDelay = 1.f;

    // Every screen passes "studio/btn.csb"; the flag is not used.
    static UIButtonLayer* create(const std::string& layoutFile, bool flag = false);

    virtual bool init(const std::string& layoutFile, bool flag);
    virtual int getModuleID() const { return _moduleId; }
    virtual void setModuleID(int id) { _moduleId = id; }
    virtual bool getISAtReception() const { return _atReception; }
    virtual void setISAtReception(bool value) { _atReception = value; }

    void setMapBtnVisable(bool visible);
    void playUIAction(const std::string& name, bool loop);
    // "in" now, "out" a second later (unless the player opened the settings meanwhile).
    void playEnterAction();
    bool isSettingOpen() const { return _settingOpen; }
    void closeSetting();
    void setDelegate(Delegate fn) { _delegate = std::move(fn); }
    // The more-games button in the layout's "btn_more"; null when the layout has no such slot.
    QVTMoreGameButton* getMoreGameButton() const { return _moreGameButton; }

    // The bar never takes the back key; the screen below it answers.
    bool onBackKeyDown() override { return false; }
    void onButtonClick(engine::Ref* sender, TouchEventType type) override;
    void onCheckBoxClick(engine::Ref* sender, CheckBoxEventType type) override;

protected:
    UIButtonLayer() = default;
    ~UIButtonLayer() override = default;

private:
    Delegate _delegate;
    int _moduleId = 0;
    bool _settingOpen = false;
    QVTMoreGameButton* _moreGameButton = nullptr;
    bool _atReception = false;
};
