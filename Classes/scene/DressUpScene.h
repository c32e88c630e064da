#pragma once
// The wardrobe: the heroine wears the face painted at the make-up table and the clothes chosen
// so far; a dressing table shows the eight categories in a scroll list, a category swaps the
// list for its item grid, and an item click dresses the model at once (a sparkle on every part
// put on) and records the choice in GameData. "btn_next" leads to the nail salon.

#include "module/DressLayer.h"

#include "engine/base/Types.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class GridView;
class IapRewardAdapter;
class UIButtonLayer;

namespace engine {
class ActionTimeline;
class RenderTexture;
class Scene;
class Texture2D;
namespace ui {
class Button;
class CheckBox;
class ImageView;
class ScrollView;
} // namespace ui
} // namespace engine

class DressUpScene : public DressLayer {
public:
    static constexpr const char* kLayout = "studio/dress_table.csb";
    static constexpr const char* kBlank = "content/public_skin.png";
    static constexpr const char* kSparkle = "particle/dress.plist";
    static constexpr const char* kScreenEvent = "parlor2.0_core_dressup";
    static constexpr int kGridTag = 11101;
    static constexpr int kSparkleZ = 32767;
    // The order of every table and loop of the screen.
    static const std::array<const char*, 8> kCategories;

    static engine::Scene* scene();
    static DressUpScene* create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onButtonClick(engine::Ref* sender, TouchEventType type) override;
    void onCheckBoxClick(engine::Ref* sender, CheckBoxEventType type) override;

    void initModel() override;
    void replaceModel() override;
    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override;
    void itemClick(GridView* grid, long index) override;
    void changeGridData(const std::string& category) override;
    std::string getDressRootPath() override { return "content/makeup"; }

    void enterCheck();
    void initEffectVoicePath();
    void delayPlayEffect(float dt);
    // Of "btn_down", "btn_up" and "return" only the named one shows.
    void buttonControl(const std::string& name);
    // Only the named category box is selected ("" clears all eight).
    void checkBoxControl(const std::string& name);
    // The table slides out; 0.9 s later the action runs, the list scrolls to its top and the
    // table slides back in.
    void playChangeAction(std::function<void()> action);
    // Puts item `index` of the category on the model (the dress excludes jacket and pants and
    // the other way round), with a sparkle on every part that shows a picture.
    void myChangeClothes(const std::string& category, long index);
    void playParticleSystem(const std::string& slot);
    // The centre of the quad the slot was last drawn with, in the content layer's space.
    engine::Vec2 getTargetPosition(const std::string& slot);

    // Kept for a later thumbnail panel and score picture; no screen calls them.
    void initThumbnails();
    void onNextbtnCallBack(engine::Ref* sender, TouchEventType type);
    // The background and the content drawn into a window-sized picture; the texture is held
    // by the screen until it goes.
    engine::Texture2D* scoreAfterImg();

    GridView* getGrid() const { return _grid; }
    IapRewardAdapter* getItemAdapter() const { return _itemAdapter; }
    engine::ui::ScrollView* getCategoryList() const { return _categoryList; }
    UIButtonLayer* getButtonBar() const { return _buttonBar; }
    bool hasGridData() const { return _hasGridData; }
    int getChangeCount() const { return _changeCount; }
    const std::vector<std::string>& getVoiceLines() const { return _voiceLines; }

protected:
    DressUpScene() = default;
    ~DressUpScene() override;

private:
    bool timelinePlaying() const;
    // Plays a timeline span once; at its last frame `then` runs and the handler is removed.
    void playOnce(const std::string& name, std::function<void()> then = nullptr);
    // Every part slot of the category: the slot named after it, then "<category>_2", ... up to
    // the first missing one.
    std::vector<std::string> partSlots(const std::string& category) const;
    void blankParts(const std::string& category);
    // Part n of the item on its slot, "<index>_<n>.png" or (part 1) "<index>.png", else the
    // blank picture; the slots that got a picture, in part order.
    std::vector<std::string> dressParts(const std::string& category, long index);

    bool _hasGridData = false;
    bool _firstEntry = true;
    bool _voiceReady = true;
    int _changeCount = 0;
    engine::ui::ScrollView* _categoryList = nullptr;
    std::array<engine::ui::Button*, 3> _panelButtons{};
    std::array<engine::ui::CheckBox*, 8> _categoryBoxes{};
    UIButtonLayer* _buttonBar = nullptr;
    std::vector<std::string> _voiceLines;
    GridView* _grid = nullptr;                 // a child of the grid panel
    engine::ui::ImageView* _gridPanel = nullptr;
    IapRewardAdapter* _itemAdapter = nullptr;  // retained
    int _modelId = 0;
    engine::Node* _thumbnails = nullptr;       // a child of the UI layer once made
    engine::ActionTimeline* _thumbnailTimeline = nullptr; // retained
    engine::RenderTexture* _scoreTexture = nullptr;        // retained
};
