#pragma once
// The date photo, the end of the makeover chain: the heroine as the earlier screens left her
// (painted face, clothes, hair) beside her date. Two narration panels play first (about
// 12.5 s, no skip); then the controls slide in and the player drags either figure, switches
// six particle effects, picks a background and takes a photo: after the host grants the
// permission the background and the figures are captured into the photo panel, from where the
// picture is saved to the album. "btn_next" leads on to the spa; the back key is swallowed.

#include "util/StudioLayer.h"

#include <map>
#include <string>
#include <vector>

class UIButtonLayer;

namespace engine {
class ActionTimeline;
class EventListenerTouchOneByOne;
class ParticleSystem;
class RenderTexture;
class Scene;
class SkeletonAnimation;
class Sprite;
} // namespace engine

class PhotoScene : public StudioLayer {
public:
    static constexpr const char* kScreenEvent = "parlor2.0_core_photo";
    static constexpr int kParticleCount = 6;
    static constexpr int kBackgroundCount = 6;
    // The companion emitter of toggle 1 stands this far right of the first one.
    static constexpr float kCompanionOffsetX = 381.f;
    // A save whose completion never comes frees the save button again after this long.
    static constexpr float kSaveTimeoutSeconds = 10.f;

    static engine::Scene* scene();
    static PhotoScene* create();

    bool init() override;
    virtual void initModel();
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onBackKeyDown() override { return true; }
    void onButtonClick(engine::Ref* sender, TouchEventType type) override;
    void onCheckBoxClick(engine::Ref* sender, CheckBoxEventType type) override;

    void enterCheck();
    void initPhotoShowWidget();
    // Toggles the particle stored under `name`; n (1 to 6) names its file.
    void playParticleSystem(const std::string& name, const int& n);
    // The background becomes "content/bg/show_bg_<n>.jpg".
    void playBgChange(const int& n);
    void playUIEnterAction();
    void takePhoto();
    void saveToPhotoAlbum(engine::RenderTexture* photo);
    void onPermissionGrantedResult(int code, bool granted);
    void delayPlayEffect(float);
    void story_initUI();
    void story_initPannel();
    void story_StartPlay();
    void story_changeShowText(int n);
    void story_UIIn();
    void goStep(int n);
    void blinkEye() {}

    // Process-wide guards against double presses.
    static bool isCapturing() { return s_capturing; }
    static bool isSaving() { return s_saving; }

    engine::SkeletonAnimation* getModel() const { return _model; }
    engine::Sprite* getMan() const { return _man; }
    engine::Node* getPhotoPanel() const { return _photoPanel; }
    engine::RenderTexture* getPhoto() const { return _photo; }
    engine::ParticleSystem* getCompanionParticle() const { return _companion; }
    const std::map<std::string, engine::ParticleSystem*>& getActiveParticles() const { return _particles; }
    bool isTogglePanelOpen() const { return _togglePanelOpen; }

protected:
    PhotoScene() = default;
    ~PhotoScene() override;

private:
    // Runs fn on this screen after `seconds` (dies with the screen).
    void after(float seconds, std::function<void()> fn);
    void initDragListener();
    void toggleControlPanel();
    void closePhotoPanel();
    void showCapture();

    static bool s_capturing;
    static bool s_saving;
    // Counts saves, so that a late completion or timeout of an older save leaves a newer one be.
    static int s_saveNumber;

    engine::Vec2 _barHome;
    engine::Vec2 _layoutHome;
    engine::Node* _openingPanel = nullptr;
    engine::ActionTimeline* _openingTimeline = nullptr; // retained
    bool _togglePanelOpen = false;
    bool _firstTransition = true;
    bool _voiceReady = true;
    engine::RenderTexture* _photo = nullptr; // retained
    engine::SkeletonAnimation* _model = nullptr;
    bool _dragHeroine = true;
    std::vector<std::string> _particlePaths;
    std::map<std::string, engine::ParticleSystem*> _particles; // on the content layer
    UIButtonLayer* _buttonBar = nullptr;
    engine::EventListenerTouchOneByOne* _dragListener = nullptr;   // retained
    engine::Node* _photoPanel = nullptr;
    engine::ActionTimeline* _photoTimeline = nullptr;              // retained
    engine::EventListenerTouchOneByOne* _photoListener = nullptr;  // retained
    engine::ParticleSystem* _companion = nullptr;
    engine::Sprite* _man = nullptr;
};
