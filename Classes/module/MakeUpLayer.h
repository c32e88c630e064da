#pragma once
// The base of the make-up module: a screen holding a skeleton model, a pager of tools loaded
// from a CSV tool table, an item grid with its adapter and a cache of item icons per item type.
// It fixes the build order (layout, model, saved look, painted-part names, grid and adapter),
// installs the scene's tool callbacks in the tool manager on every entry, decides which tool
// owns the open grid, loads an item type's icons from a numbered folder whose size the host
// reports, dresses the model's slots with numbered item pictures and copies painted canvases
// into sprites.
//
// Item pictures live under getMakeUpRootPath() ("content/makeup"): icons "<type>/icon/<n>.png",
// items "<type>/<i>_<part>.png" (part 1, 2, ...) or "<type>/<i>.png"; the model shows an item
// type in its slots "<type>_<part>".

#include "util/StudioLayer.h"

#include "engine/base/Map.h"
#include "engine/base/Size.h"
#include "engine/base/Vector.h"

#include <string>
#include <unordered_map>
#include <vector>

class GridView;
class IAPAdapter;
class Tool;
class ToolPageControl;

namespace engine {
class SkeletonAnimation;
class RenderTexture;
class Sprite;
class Texture2D;
} // namespace engine

class MakeUpLayer : public StudioLayer {
public:
    bool initWithFile(const std::string& file) override;
    bool initWithCSBFile(const std::string& file) override;
    bool initWithNoFile();

    // The pager of the table's tools (see ToolTableLoader); the layer remembers its current page.
    ToolPageControl* loadTools(const std::string& csvPath, float pagerHeight, float marginBottom);
    // The picture at the path shows in the model's slot; nothing (one log line) without a model.
    void changeBoneSkin(const std::string& slot, const std::string& imagePath);

    bool onBackKeyDown() override { return true; }
    void onEnter() override;
    void onExit() override;
    // Nothing of the layer's own (the children still hear of the fade).
    void onEnterTransitionDidFinish() override { StudioLayer::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { StudioLayer::onExitTransitionDidStart(); }

    engine::SkeletonAnimation* getModel() const { return _model; }
    ToolPageControl* getPager() const { return _pager; }
    Tool* getCurrentTool() const { return _currentTool; }
    const std::vector<std::string>& getSaveBoneNames() const { return _saveBoneNames; }
    const engine::Size& getMakeUpSize() const { return _makeUpSize; }

    // --- Hooks of the subclass, in build order -------------------------------------------
    virtual void initModel() = 0;
    virtual void replaceModel() = 0;
    // Appends the names of the painted parts and sets the capture size.
    virtual void initSaveBoneNames(std::vector<std::string>* names) = 0;
    virtual void initGridAndAdapter() = 0;
    virtual void showGrid() = 0;
    virtual void hideGrid() = 0;

    // --- Callbacks -------------------------------------------------------------------------
    virtual void clickCallback(engine::Ref*, TouchEventType) {}
    // index is 1-based, as the grid reports it.
    virtual void itemClick(GridView* grid, long index);
    virtual void pageChange(long page);
    virtual void toolAdded(Tool*) {}
    virtual bool touchTool(Tool*) { return true; }
    virtual void toolCanNotUse(Tool*) {}
    // A refused tool ends its use; a tool with an item type opens its grid (unless it already
    // owns it); one without closes the grid.
    virtual void toolBegin(Tool* tool);
    virtual void toolMove(Tool*) {}
    virtual void toolEnd(Tool*) {}
    // As toolBegin, except that a tap on the grid's own tool closes the grid.
    virtual void toolClick(Tool* tool);

    // --- Icons -----------------------------------------------------------------------------
    virtual std::string getIconPath(const std::string& type);
    virtual std::string getMakeUpRootPath() { return "content/makeup"; }
    // The cached icons of the type, loading them the first time.
    virtual engine::Vector<engine::Node*> getIconData(const std::string& type);
    virtual engine::Vector<engine::Node*> getIconDataInMap(const std::string& type);
    // True once the type has an entry, even an empty one.
    virtual bool isIconLoaded(const std::string& type);
    // Icons 1..count of the folder (count from the host); a missing number leaves no gap.
    virtual engine::Vector<engine::Node*> loadIconData(const std::string& type);
    virtual void changeGridData(const std::string& type);

    // --- Captures and dressing -------------------------------------------------------------
    virtual void setMakeUpSizeAndScale(const engine::Size& size, float scale);
    // A transparent sprite of the capture size (nothing is drawn into it); the arguments are
    // not used.
    virtual engine::Sprite* saveMakeUpSprite(float, float);
    // A sprite of the named canvas's picture, or an empty sprite when there is none.
    virtual engine::Sprite* getMakeUpSprite(const std::string& name);
    virtual void saveMakeUpInMap(engine::Map<std::string, engine::Sprite*>* sprites, bool mipmap);
    // Slots "<type>_<n>" show item `index`; false when the model has no "<type>_1".
    virtual bool changeClothes(const std::string& type, long index);

protected:
    MakeUpLayer() = default;
    ~MakeUpLayer() override = default;

    // Mipmaps and trilinear clamped sampling on a power-of-two texture; linear sampling without
    // mipmaps on any other size (mipmaps of other sizes cannot be made and would sample black).
    static void smoothSampling(engine::Texture2D* texture);
    // The same for a render texture's picture, with the mipmaps built from its pixels read back
    // (it has been drawn): no GL mipmap build runs, whose first use on a software driver stalls
    // the frame for a blit program's compile.
    static void smoothSampling(engine::RenderTexture* rt);

    engine::Size _makeUpSize;
    float _makeUpScale = 0.f;
    std::vector<std::string> _saveBoneNames;
    std::unordered_map<std::string, engine::Vector<engine::Node*>> _iconCache;
    engine::SkeletonAnimation* _model = nullptr; // a child of the screen
    ToolPageControl* _pager = nullptr;           // a child of the layout once placed
    Tool* _currentTool = nullptr;                // the tool whose grid is open
    int _curPage = 0;
    IAPAdapter* _adapter = nullptr; // set by subclasses that use the base grid operations

private:
    bool finishInit();
};
