#pragma once
// The title screen: the title layout with a pulsing play button into the intro story, the
// rate-us prompt, the privacy page and the more-games button; adverts and the home music on
// entry, and the question whether to quit on the back key.

#include "commonlayer/PopupLayer.h"
#include "util/StudioLayer.h"

#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Scene;
class SkeletonAnimation;
} // namespace engine

class HomeScene : public StudioLayer {
public:
    static constexpr const char* kScreenEvent = "parlor2.0_cover";
    static constexpr float kInterstitialDelay = 0.5f;

    static engine::Scene* scene();
    static HomeScene* create();

    // The privacy page's address; the runner sets it from its settings. Empty: the button
    // only logs.
    static void setPrivacyPageURL(const std::string& url);
    static const std::string& getPrivacyPageURL();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onBackKeyDown() override;
    void onButtonClick(engine::Ref* sender, TouchEventType type) override;
    void onCheckBoxClick(engine::Ref* sender, CheckBoxEventType type) override;
    // The title model (kept for a later title; no screen shows it).
    virtual void initModel();

    void clickedMoreGameButton();
    // A second copy of the title layout over the UI layer (kept for a later menu panel).
    void initBtnPanel();

    bool isQuitPopupShown() const { return _quitPopupShown; }

protected:
    HomeScene() = default;
    ~HomeScene() override;

private:
    void openPrivacyPage();

    bool _quitPopupShown = false;
    engine::SkeletonAnimation* _model = nullptr;
    // The quit question last asked (kept so the mark can tell it went away unanswered).
    engine::RefPtr<PopupLayer> _quitPopup;
};
