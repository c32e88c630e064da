#pragma once
// The nail salon: the heroine's hand (the bone armature "nail") with five nails over a
// background, and three item categories below it: backgrounds ("ch_bg"), nail forms
// ("nail_file") and rings ("ring"). A tapped nail opens the design screen (NailDesignLayer)
// for that finger; the picture it hands back goes on that nail's bone, or on all five. The
// camera saves the hand to the album once the host grants the permission; next goes on to the
// date photo. The five nails are made and let go through the keeper (NailController).

#include "commonlayer/NodeKit.h"
#include "nailsalon/FingerLayer.h"
#include "util/StudioLayer.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Armature;
class RenderTexture;
class Scene;
class Sprite;
namespace ui {
class CheckBox;
class ImageView;
} // namespace ui
} // namespace engine

class GridView;
class IAPAdapterExt;
class NailDesignLayer;
class UIButtonLayer;

class NailPresetScene : public StudioLayer {
public:
    static constexpr const char* kScreenEvent = "parlor2.0_noncore_snailsalon";
    static constexpr const char* kMusic = "sounds/bg/spa,makeup.mp3";
    static constexpr const char* kArmatureFile = "animation/nail/nailpreset/nail.ExportJson";
    static constexpr const char* kArmatureName = "nail";
    static constexpr const char* kRoot = "content/nailpreset";
    static constexpr int kPermissionCode = 1;
    static constexpr long kPermissionMask = 0x800000;
    static constexpr int kCategoryZ = 110;
    static constexpr int kDesignZ = 120;
    static constexpr float kCategoryPause = 0.5f;
    static constexpr float kVoicePause = 4.f;
    // A save whose result never comes frees the camera after this long.
    static constexpr float kSaveTimeout = 15.f;

    // The three categories, in button order.
    static const std::vector<std::string>& categoryNames();

    // Only one picture of the hand is saved at a time, process-wide.
    static bool isSaving() { return s_saving; }
    // Frees the camera, whatever the save it was waiting for (a run that starts afresh).
    static void resetSaving() { s_saving = false; }

    static engine::Scene* scene();
    static NailPresetScene* create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onBackKeyDown() override { return false; }
    void beforeExitScene(std::function<void()>) {}
    void initSceneCallBack() {}
    void removeCallBack() {}
    void initItemPopup() {}

    void toolTouchCallBack(engine::Ref* sender, TouchEventType type);
    void itemClick(GridView* grid, long index);
    void nailClick(const NodeKit::_EventParams& params);
    void buttonClick(engine::Ref* sender, TouchEventType type);
    // Unbound (no widget names it); kept with the handlers it has always had.
    void uiClick(engine::Ref* sender, TouchEventType type);
    void nailDesignCallBack(FingerLayer::FingerType finger, engine::RenderTexture* picture, bool all);
    // As the callback, without removing the pulsing marks.
    void nailDesignInitUse(FingerLayer::FingerType finger, engine::RenderTexture* picture, bool all);
    void onPermissionGrantedResult(int code, bool granted);

    // Shows picture `index` of every part bone "<name>_1", "<name>_2", ... of the armature.
    void changeClothes(engine::Armature* armature, const std::string& name, long index, bool hideMissing);
    void showItemPanel(const std::string& category);
    void hideItemPanel();
    void prepareItemData(const std::string& category);
    void playIconAnimation(const engine::Vector<engine::Node*>& icons);
    void changeBackGround();
    void changeNailFormsAndHandColor();
    void takePicture();

    engine::Armature* getHand() const { return _hand; }
    UIButtonLayer* getButtonBar() const { return _buttonBar; }
    engine::ui::ImageView* getItemPanel() const { return _itemPanel; }
    GridView* getGrid() const { return _grid; }
    IAPAdapterExt* getAdapter() const { return _adapter; }
    const std::vector<engine::ui::CheckBox*>& getCategoryButtons() const { return _categoryButtons; }
    engine::Sprite* getBackgroundPicture() const { return _background; }
    NailDesignLayer* getDesignLayer() const { return _designLayer; }
    int getBackgroundIndex() const { return _bgIndex; }
    int getNailForm() const { return _nailForm; }
    bool isVoiceReady() const { return _voiceReady; }
    bool isCategoryTapAllowed() const { return _categoryTapAllowed; }
    bool isPanelShown() const { return _panelShown; }
    // The design screen's background for the chosen background (the first one before any).
    std::string designBackground() const;

protected:
    NailPresetScene() = default;
    ~NailPresetScene() override;

private:
    void initGrid();
    void initHand();
    void initCategoryButtons();
    void initNailMarks();
    void addCameraAndNext();
    void applyNailPicture(FingerLayer::FingerType finger, engine::RenderTexture* picture, bool all, bool removeMarks);
    void markChosen(engine::ui::CheckBox* chosen);
    void changeRing(long index);

    bool _enterAnimationPending = true;
    bool _categoryTapAllowed = true;
    bool _voiceReady = true;
    UIButtonLayer* _buttonBar = nullptr;
    engine::ui::ImageView* _itemPanel = nullptr;
    std::vector<engine::ui::CheckBox*> _categoryButtons;
    std::vector<std::string> _voiceLines;
    GridView* _grid = nullptr;
    IAPAdapterExt* _adapter = nullptr; // held by the grid
    engine::Armature* _hand = nullptr;
    int _handColour = 1;
    int _bgIndex = 0;
    int _nailForm = 1;
    bool _panelMoving = false;
    bool _panelShown = false;
    engine::Sprite* _background = nullptr; // the chosen background, in the background layer
    NailDesignLayer* _designLayer = nullptr; // the open design screen (held by the UI layer)

    static bool s_saving;
};
