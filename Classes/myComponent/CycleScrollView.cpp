/*
 * Builds a strip by appending pictures to a container at a running cursor. init records the
 * visible area, creates the container inside a scroll view, then loads the pictures, each of which
 * goes through addContainerBgChild. That method places the node, advances the cursor along the
 * scroll direction and resizes the container to match. The other cursor stays at the middle of the
 * screen. Extra end pictures and added nodes share the same container, so they need init to have
 * run.
 */
#include "myComponent/CycleScrollView.h"

#include "util/QKVisibleRect.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "CycleScrollView";
} // namespace

CycleScrollView* CycleScrollView::create(const std::vector<std::string>& paths, Direction direction)
{
    auto* view = new (std::nothrow) CycleScrollView();
    return autoreleaseOrDelete(view, view && view->init(paths, direction));
}

CycleScrollView::~CycleScrollView() = default;

bool CycleScrollView::init(const std::vector<std::string>& paths, Direction direction)
{
    if (!LayerColor::initWithColor(Color4B(251, 187, 184, 255))) return false;
    _direction = direction;
    _bgImagePaths = paths;
    Director* director = Director::getInstance();
    _visibleSize = director->getVisibleSize();
    _visibleOrigin = director->getVisibleOrigin();
    setAnchorPoint(Vec2::ZERO);
    setContentSize(_visibleSize);
    setPosition(Vec2::ZERO);
    // The order matters: the scroll view takes its size from the content size set above, and the
    // pictures need both the container and the cursors.
    initScrollView();
    initResources();
    return true;
}

void CycleScrollView::initScrollView()
{
    const Size size = getContentSize();
    _container = LayerColor::create(Color4B(155, 170, 170, 0), size.width, size.height);
    _container->setAnchorPoint(Vec2::ZERO);
    _container->setPosition(Vec2::ZERO);
    _scrollView = ContainerScrollView::create(size, _container);
    _scrollView->setDelegate(this);
    _scrollView->setBounceable(true);
    _scrollView->setDirection(_direction);
    _scrollView->setAnchorPoint(Vec2::ZERO);
    _scrollView->setContentSize(size);
    _scrollView->setPosition(Vec2::ZERO);
    addChild(_scrollView);
    // The cursor across the scroll direction is fixed at the middle, while the other starts at 0
    // and grows with each picture.
    if (_direction == Direction::HORIZONTAL) {
        _yCursor = int(_container->getContentSize().height / 2.f);
    } else {
        _xCursor = int(_container->getContentSize().width / 2.f);
    }
}

void CycleScrollView::initResources()
{
    _bgSprites.clear();
    int total = 0;
    for (const std::string& path : _bgImagePaths) {
        // With async loading on, pictures are still loaded at once until their widths cover the
        // visible width. For a width of 960 and pictures of 400, the totals 400, 800 and 1200 mean
        // three load here and the rest arrive later.
        if (!_asyncLoad || float(total) < _visibleSize.width) {
            Sprite* sprite = Sprite::create(path);
            if (!sprite) continue; // the sprite logged the missing picture; no gap is left
            addContainerBgChild(sprite);
            total += int(sprite->getContentSize().width);
            continue;
        }
        // The texture arrives on the main thread, perhaps after the strip is gone.
        std::weak_ptr<bool> alive = _alive;
        Director::getInstance()->getTextureCache()->addImageAsync(path, [this, alive, path](Texture2D* texture) {
            // This test has to come before any member is used, because the captured pointer does
            // not keep the strip alive.
            if (alive.expired()) return;
            Sprite* sprite = texture ? Sprite::createWithTexture(texture) : nullptr;
            if (!sprite) {
                LOGW(kTag, "CycleScrollView: background %s did not load; skipped", path.c_str());
                return;
            }
            // The picture is put at the cursor as it stands on arrival, so late pictures join in
            // the order they finish loading.
            addContainerBgChild(sprite);
        });
    }
}

// The anchor sits on the node's leading edge, so the cursor is where the picture begins. Sizes are
// cut to whole units: two pictures 100.7 wide start at 0 and 100 and leave the cursor at 200,
// overlapping by a fraction instead of showing a gap.
void CycleScrollView::addContainerBgChild(Node* node)
{
    if (!node) return;
    const bool horizontal = _direction == Direction::HORIZONTAL;
    node->setAnchorPoint(horizontal ? Vec2(0.f, 0.5f) : Vec2(0.5f, 0.f));
    node->setPosition(Vec2(float(_xCursor), float(_yCursor)));
    _container->addChild(node);
    _bgSprites.push_back(node);
    Size size = _container->getContentSize();
    if (horizontal) {
        _xCursor += int(node->getContentSize().width);
        size.width = float(_xCursor);
    } else {
        _yCursor += int(node->getContentSize().height);
        size.height = float(_yCursor);
    }
    _container->setContentSize(size);
    _scrollView->setContentSize(size);
}

// The offset is added to the position the node already has, so set that position before the call.
// In a horizontal strip, a node at y 100 with an offset of 40 ends up at 140, and its x is
// untouched.
void CycleScrollView::addChildToContainer(Node* node)
{
    if (!node) {
        ENGINE_ASSERT(false, "Child node can not be none!");
        return;
    }
    const Vec2 offset = QKVisibleRect::getDesignOffset();
    if (_direction == Direction::HORIZONTAL) {
        node->setPositionY(node->getPositionY() + offset.y);
    } else {
        node->setPositionX(node->getPositionX() + offset.x);
    }
    _container->addChild(node);
}

// The slot is a reference to the member for one end, so the sprite made here is stored there and
// reused by later calls. The texture is loaded first, so a failed load keeps the picture shown
// before.
Sprite* CycleScrollView::extraSprite(Sprite*& slot, const std::string& path)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(path);
    if (!texture) {
        LOGW(kTag, "CycleScrollView: extra picture %s not found; not shown", path.c_str());
        return nullptr;
    }
    if (!slot) {
        slot = Sprite::create();
        _container->addChild(slot);
    }
    slot->setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
    return slot;
}

void CycleScrollView::addExtraLeft(const std::string& path)
{
    Sprite* sprite = extraSprite(_extraLeft, path);
    if (!sprite) return;
    // With the anchor on its right edge and x at 0, the picture lies wholly before the strip's
    // start.
    sprite->setAnchorPoint(Vec2(1.f, 0.5f));
    sprite->setPosition(Vec2(0.f, float(_yCursor)));
}

void CycleScrollView::addExtraRight(const std::string& path)
{
    // Read before extraSprite fills the slot. The anchor is set on the first call only, so a later
    // change to it by a caller survives a new picture; the position is renewed each time to follow
    // the strip's end.
    const bool first = _extraRight == nullptr;
    Sprite* sprite = extraSprite(_extraRight, path);
    if (!sprite) return;
    if (first) sprite->setAnchorPoint(Vec2(0.f, 0.5f));
    sprite->setPosition(Vec2(_container->getContentSize().width, float(_yCursor)));
}
