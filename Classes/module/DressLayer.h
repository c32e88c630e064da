#pragma once
// The base of a dress-up screen: a skeleton model, an item grid with its adapter and a cache of
// item icons per clothing category. It fixes the build order (layout, model, the model's saved
// look, grid and adapter), loads a category's icons from a numbered picture folder whose size
// the host reports, and dresses the model's slots "<category>_<n>" with numbered item pictures.

#include "util/StudioLayer.h"

#include "engine/base/Vector.h"

#include <map>
#include <string>
#include <unordered_map>

class GridView;
class IAPAdapter;

namespace engine {
class Node;
class SkeletonAnimation;
class Sprite;
class Skin;
class Texture2D;
} // namespace engine

class DressLayer : public StudioLayer {
public:
    using IconList = engine::Vector<engine::Node*>;

    // Each runs its base initialisation (the compiled layout, the other layout form, or no
    // layout); when that succeeds, initModel, replaceModel and initGridAndAdapter in that order.
    bool initWithFile(const std::string& file) override;
    bool initWithCSBFile(const std::string& file) override;
    bool initWithNoFile();

    virtual void initModel() = 0;
    virtual void replaceModel() = 0;
    virtual void initGridAndAdapter() = 0;
    virtual void showGrid() = 0;
    virtual void hideGrid() = 0;
    // `index` is 1-based, as the grid reports it.
    virtual void itemClick(GridView* grid, long index);
    virtual void changeGridData(const std::string& category);
    // "<root>/<category>/icon".
    virtual std::string getIconPath(const std::string& category);
    virtual std::string getDressRootPath();
    // The cached list when the category was loaded before, else a fresh load.
    virtual IconList getIconData(const std::string& category);
    virtual IconList getIconDataInMap(const std::string& category);
    // An entry made for an empty folder counts as loaded.
    virtual bool isIconLoaded(const std::string& category);
    // Icons 1..count of the category's folder (count from the host); a number that does not
    // load is skipped, so later icons move up. The list is cached for the layer's life.
    virtual IconList loadIconData(const std::string& category);
    // Has no visible effect (see changeSkinWithScale).
    virtual void changeMakeUps(const std::map<std::string, engine::Sprite*>& sprites, float scale);
    // Part n of item `index` on the slot "<category>_<n>" for n = 1, 2, ... up to the first
    // missing slot: "<root>/<category>/<index>_<n>.png", for n = 1 also "<index>.png"; a part
    // with no picture shows `fallback` when it is given, else keeps what it shows.
    virtual void changeClothes(const std::string& category, long index, std::string fallback);
    virtual std::string getIconName(const std::string& category, int number);

    // The picture drawn at `scale` into a render texture of its own, returned as the render
    // texture's sprite (anti-aliased). Null for a missing picture or a size that truncates to 0.
    engine::Sprite* getScaleSprite(const std::string& path, float scale);
    // The same picture as a new armature skin showing the render texture, flipped vertically.
    engine::Skin* getScaleSkin(const std::string& path, float scale);
    // Only logs when there is no model; otherwise does nothing.
    void changeSkinWithScale(const std::string& name, engine::Node* node, float scale);

    engine::SkeletonAnimation* getModel() const { return _model; }

protected:
    DressLayer() = default;
    ~DressLayer() override = default;

    // The picture through the texture cache; null (without a log line) when there is no such
    // file: an item without a picture of some part is expected.
    static engine::Texture2D* loadPicture(const std::string& path);
    // "<root>/<category>/<index>_<part>.png" and "<root>/<category>/<index>.png".
    std::string itemPartPath(const std::string& category, long index, int part);
    std::string itemPath(const std::string& category, long index);

    engine::SkeletonAnimation* _model = nullptr; // a child of the screen, not owned
    IAPAdapter* _adapter = nullptr;              // made by the subclass; may stay null
    std::unordered_map<std::string, IconList> _iconCache;

private:
    bool finishInit();
};
