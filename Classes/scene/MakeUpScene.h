#pragma once
// The make-up table, the second screen of the makeover chain: the heroine's skeleton stands
// above a dressing table whose pager holds the tools of "content/makeup/MakeConfig.csv". The
// tools paint her face through their logics; a tool with an item type opens the item panel
// "make_popup_good" to pick a colour, a shade or an accessory; she praises what was done; and
// the finishing tool renders the painted face into one 512 x 512 sprite kept in GameData before
// the wardrobe is entered.
//
// Tools are addressed by (page, index), both 1-based, in table order; which place does what is
// fixed here, which tool stands there is the table's.
//
// The class also carries a camera with a photo panel, a thumbnail panel, two hair routines and
// their colour shift (MakeUpSceneExtras.cpp) that no step of the screen calls.

#include "module/MakeUpLayer.h"

#include <map>
#include <string>
#include <vector>

class GridView;
class IapRewardAdapter;
class UIButtonLayer;

namespace engine {
class ActionTimeline;
class EventListenerTouchOneByOne;
class RenderTexture;
class Scene;
namespace ui {
class Button;
class ImageView;
} // namespace ui
} // namespace engine

class MakeUpScene : public MakeUpLayer {
public:
    static constexpr const char* kLayout = "studio/make.csb";
    static constexpr const char* kToolTable = "content/makeup/MakeConfig.csv";
    static constexpr const char* kMusic = "sounds/bg/spa,makeup.mp3";
    static constexpr const char* kScreenEvent = "parlor2.0_core_makeup";
    static constexpr int kStartPage = 6;
    static constexpr int kShrinkPage = 9;
    static constexpr int kFinishPage = 10;
    static constexpr int kFinishIndex = 3;
    static constexpr float kShrunkScale = 0.75f;
    static constexpr int kGridTag = 11101;
    static constexpr float kHideDelay = 0.5f;
    static constexpr float kPraiseDelay = 1.f;

    static engine::Scene* scene();
    static MakeUpScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onButtonClick(engine::Ref* sender, TouchEventType type) override;

    // --- MakeUpLayer's hooks ---------------------------------------------------------------
    void initModel() override;
    void replaceModel() override {}
    void initSaveBoneNames(std::vector<std::string>* names) override;
    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override;
    void itemClick(GridView* grid, long index) override;
    void pageChange(long page) override;
    void toolBegin(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool) override;
    void changeGridData(const std::string& type) override;

    // --- Own operations ----------------------------------------------------------------------
    void enterCheck();
    void initEffectVoicePath();
    void delayPlayEffect(float dt);
    // A lipstick of pages 7 and 8 takes the shade of its place.
    void updateRouge(Tool* tool);
    // The four lash tools of page 5 take lash colour `colour` (0..3).
    void updateEyelash(Tool* tool, const int& colour);
    void changeEyeShadowBrush(const long& index);
    void itemResetTargetPath(const std::string& type, const long& index);
    void itemChangeBoneShin(const std::string& slot, const std::string& type, const long& index);
    // The player's own crowns, one sprite per icon named "DIYItemCrown".
    engine::Vector<engine::Node*> loadDIYItemData();
    // The painted face parts drawn around their common centre into a 512 x 512 sprite (its
    // picture upright, as a slot texture wants it); transparent when nothing was painted.
    engine::Sprite* saveMakeFace();

    // --- Extras that no step calls (MakeUpSceneExtras.cpp) ------------------------------------
    void initNextButton();
    void initPhotoShowWidget();
    void onPermissionGrantedResult(int requestCode, bool granted);
    void takePhoto();
    void saveToPhotoAlbum(engine::RenderTexture* texture);
    void initThumbnails();
    void initHairFix();
    void initHair5Piece(const int& piece);

    // --- What tests look at ------------------------------------------------------------------
    Tool* getTool(int page, int index) const;
    GridView* getItemGrid() const { return _itemGrid; }
    engine::ui::ImageView* getGridPanel() const { return _gridPanel; }
    IapRewardAdapter* getItemAdapter() const { return _itemAdapter; }
    UIButtonLayer* getButtonBar() const { return _buttonBar; }
    bool hasGridData() const { return _hasGridData; }
    int getItemClickCount() const { return _itemClickCount; }
    bool isPraiseArmed() const { return _praiseArmed; }
    const std::vector<std::string>& getDiyNames() const { return _diyNames; }
    engine::RenderTexture* getPhotoTexture() const { return _photoTexture; }
    engine::Node* getPhotoPanel() const { return _photoPanel; }
    engine::Node* getThumbnails() const { return _thumbnails; }
    engine::ui::Button* getCameraButton() const { return _cameraButton; }
    // The praise list of a tool place ("A".."G", and "praise" for the delayed line).
    const std::vector<std::string>& voiceLines(const std::string& list) const;
    static bool isTakingPhoto();

protected:
    MakeUpScene() = default;
    ~MakeUpScene() override;

private:
    // (page, index) of the tool on the pager; (0, 0) when it is none of them.
    std::pair<int, int> placeOf(Tool* tool) const;
    bool isAt(Tool* tool, int page, int index) const;
    // The tool's Click effect once more, unless it is action-locked.
    void replayClick(Tool* tool);
    // The praise list that ends a use of the tool; null for tools that say nothing.
    const std::vector<std::string>* praiseFor(Tool* tool) const;
    void scrollGridBack();
    void finish();
    void cancelPendingHide();
    // Where a stock item of the crown grid starts (after the player's own crowns).
    long stockIndex(const std::string& type, long index) const;
    void showDiyCrown(const std::string& slot, long index);
    // What the photo feature leaves behind when the screen goes: its touch listener, the
    // permission answer and a capture still waiting.
    void leaveExtras();

    bool _hasGridData = false;
    bool _firstEnter = true;
    bool _praiseArmed = true;
    Tool* _lastClickedTool = nullptr;
    UIButtonLayer* _buttonBar = nullptr;
    std::map<std::string, std::vector<std::string>> _voiceLines;
    std::vector<std::string> _diyNames;
    std::vector<std::string> _diyIcons;
    engine::ui::Button* _cameraButton = nullptr;
    GridView* _itemGrid = nullptr;
    engine::ui::ImageView* _gridPanel = nullptr;
    IapRewardAdapter* _itemAdapter = nullptr; // retained
    engine::Node* _thumbnails = nullptr;
    engine::ActionTimeline* _thumbnailsTimeline = nullptr;
    engine::Node* _photoPanel = nullptr;
    engine::ActionTimeline* _photoTimeline = nullptr;
    engine::EventListenerTouchOneByOne* _photoListener = nullptr; // retained
    engine::RenderTexture* _photoTexture = nullptr;               // retained
    int _itemClickCount = 0;

    // The panel's delayed hide (keyed on this scene, so it dies with it); empty when none waits.
    std::string _pendingHide;
    // How many crowns of the grid are the player's own (they come before the stock ones).
    long _diyCount = 0;
    // The permission answer goes to this screen (it asked for the camera).
    bool _askedPermission = false;
};
