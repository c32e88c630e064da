#pragma once
// A full-screen strip of background pictures laid end to end inside a bouncing scroll view,
// with an optional extra picture just beyond each end that shows while the strip bounces past
// it. Nodes added with addChildToContainer scroll with the pictures.

#include "engine/scene/LayerColor.h"
#include "engine/ui/ContainerScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

class CycleScrollView : public engine::LayerColor, public engine::ScrollViewDelegate {
public:
    using Direction = engine::ContainerScrollView::Direction;

    // Null when the layer fails to initialise. Pictures that do not load are skipped.
    static CycleScrollView* create(const std::vector<std::string>& paths, Direction direction);
    virtual bool init(const std::vector<std::string>& paths, Direction direction);

    virtual engine::LayerColor* getContainer() const { return _container; }
    virtual void setContainer(engine::LayerColor* container) { _container = container; }
    virtual engine::ContainerScrollView* getScrollView() const { return _scrollView; }
    virtual void setScrollView(engine::ContainerScrollView* view) { _scrollView = view; }
    virtual bool getAsyncLoad() const { return _asyncLoad; }
    virtual void setAsyncLoad(bool async) { _asyncLoad = async; }
    virtual Direction getScrollViewDirection() const { return _direction; }
    virtual void setScrollViewDirection(Direction direction) { _direction = direction; }

    void onEnter() override { LayerColor::onEnter(); }
    void onExit() override { LayerColor::onExit(); }

    // Appends a background at the strip's end and lengthens the container (whole units).
    void addContainerBgChild(engine::Node* node);
    // A node that scrolls with the strip, raised (horizontal) or moved right (vertical) by the
    // design offset. A null node asserts and is not added.
    void addChildToContainer(engine::Node* node);
    // The picture just before the strip's start / after its end as the container is now. A
    // picture that does not load logs and changes nothing.
    void addExtraLeft(const std::string& path);
    void addExtraRight(const std::string& path);

    // The sprites of the strip, in the order they joined it.
    const std::vector<engine::Node*>& getBgSprites() const { return _bgSprites; }
    engine::Sprite* getExtraLeft() const { return _extraLeft; }
    engine::Sprite* getExtraRight() const { return _extraRight; }
    int getXCursor() const { return _xCursor; }
    int getYCursor() const { return _yCursor; }

protected:
    CycleScrollView() = default;
    ~CycleScrollView() override;

    void initScrollView();
    void initResources();
    // The extra picture's sprite, made and added on the first call; null when it does not load.
    engine::Sprite* extraSprite(engine::Sprite*& slot, const std::string& path);

    int _xCursor = 0;
    int _yCursor = 0;
    engine::Size _visibleSize;
    engine::Vec2 _visibleOrigin;
    std::vector<std::string> _bgImagePaths;
    std::vector<engine::Node*> _bgSprites; // children of the container
    engine::LayerColor* _container = nullptr;
    engine::ContainerScrollView* _scrollView = nullptr;
    bool _asyncLoad = false;
    Direction _direction = Direction::HORIZONTAL;
    engine::Sprite* _extraLeft = nullptr;
    engine::Sprite* _extraRight = nullptr;
    // Cleared when the strip is destroyed, so a texture that arrives later is dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
