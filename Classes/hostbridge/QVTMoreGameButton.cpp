/*
 * Shows a promotion button built from pictures whose paths come from QVTMoreGameManager. init()
 * registers the button as the manager's delegate, asks for a refresh and queues initButton(),
 * which returns early while a path is empty; downloadImagesFinished() queues it again. Once the
 * pictures are there, initButton() sets textures and scales and showButton() plays the entrance,
 * once per button. The large form also has a timer that runs changeIcon() over the host's icon
 * list.
 */
#include "hostbridge/QVTMoreGameButton.h"

#include "engine/action/CallFunc.h"
#include "engine/action/EaseBack.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scheduler/Scheduler.h"
#include "hostbridge/QVTInternalLibManager.h"
#include "hostbridge/QVTMoreGameManager.h"

using namespace engine;

const Size QVTMoreGameButton::kSmallButtonSize(90.f, 96.f);
const Size QVTMoreGameButton::kButtonSize(103.f, 142.f);
const Size QVTMoreGameButton::kIconSize(160.f, 160.f);

namespace {
// Which icon of the host's list comes next; shared by every large button.
unsigned int s_iconIndex = 1;
const char* const kMaskPath = "moregames/moregame_mask.png";
} // namespace

QVTMoreGameButton* QVTMoreGameButton::create(bool small)
{
    // The nothrow form gives null instead of throwing, and a failed init() deletes the object. On
    // success the button is autoreleased, so the caller must add it to a parent or retain it.
    auto* button = new (std::nothrow) QVTMoreGameButton(small);
    if (button && button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

QVTMoreGameButton::~QVTMoreGameButton()
{
    // The scheduled callback captures this, so it must not outlive the button.
    unscheduleAllCallbacks();
    // Another button may have taken the manager's delegate since; only forget this one.
    QVTMoreGameManager* manager = QVTMoreGameManager::getInstance();
    if (manager->getDelegate() == this) {
        manager->setDelegate(nullptr);
    }
}

bool QVTMoreGameButton::init()
{
    if (!Sprite::init()) {
        return false;
    }
    setVisible(false);
    _smallButtonSize = kSmallButtonSize;
    _buttonSize = kButtonSize;
    _iconSize = kIconSize;

    // Registered before the refresh, so that a download notice following from it reaches this
    // button.
    QVTMoreGameManager::getInstance()->setDelegate(this);
    QVTMoreGameManager::getInstance()->refresh();

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // The bounding box is in the parent's coordinates, so the touch is converted to the
        // parent's space and not to the button's own.
        Vec2 point = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        if (!getBoundingBox().containsPoint(point)) {
            return false;
        }
        setTint(Color3B::GRAY);
        return true;
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        Vec2 point = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        // A click counts only if the finger is lifted inside the button and the pictures are
        // known; the tint is reset in either case.
        if (picturesKnown() && getBoundingBox().containsPoint(point) && _clickCall) {
            _clickCall(this);
        }
        setTint(Color3B::WHITE);
    };
    // A touch taken away (another listener, the app going away) must not leave it grey.
    listener->onTouchCancelled = [this](Touch*, Event*) { setTint(Color3B::WHITE); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    // Queued as an action instead of called here, which leaves the creator time to set sizes and a
    // position. showButton() refuses to show a large button that is still at (0, 0).
    runAction(CallFunc::create([this] { initButton(); }));
    if (!_small) {
        schedule([this](float dt) { changeIcon(dt); }, 7.0f, kRepeatForever, 7.0f, "changeIcon");
    }
    return true;
}

void QVTMoreGameButton::downloadImagesFinished()
{
    // May come when the pictures are already up: initButton() then only renews textures and
    // scales, as the shown flags stop a second entrance.
    runAction(CallFunc::create([this] { initButton(); }));
}

void QVTMoreGameButton::setButtonSize(const Size& size)
{
    // Only a size with both sides 0 means the default; with a single 0 it is taken as given.
    _buttonSize = (size.width == 0.f && size.height == 0.f) ? kButtonSize : size;
}

void QVTMoreGameButton::setSmallButtonSize(const Size& size)
{
    _smallButtonSize = (size.width == 0.f && size.height == 0.f) ? kSmallButtonSize : size;
}

void QVTMoreGameButton::setIconSize(const Size& size)
{
    _iconSize = (size.width == 0.f && size.height == 0.f) ? kIconSize : size;
}

bool QVTMoreGameButton::isLandscape() const
{
    GLView* view = Director::getInstance()->getOpenGLView();
    return view && view->getFrameSize().width > view->getFrameSize().height;
}

Size QVTMoreGameButton::getMarginSize(bool forAdverts) const
{
    // The margin m is in density-independent points and is converted to design units through the
    // screen height. A 1920 pixel high frame at density 3 is 640 points; with a design height of
    // 960, m = 60 gives 960 * 60 / 640 = 90. Without a view or a density the height is 0.
    float m = 10.f;
    if (forAdverts) {
        m = QVTInternalLibManager::getInstance()->isTablet() ? 100.f : (isLandscape() ? 92.f : 60.f);
    }
    GLView* view = Director::getInstance()->getOpenGLView();
    float frameHeight = view ? view->getFrameSize().height : 0.f;
    float density = QVTInternalLibManager::getInstance()->densityScale();
    float pointsHigh = density > 0.f ? frameHeight / density : 0.f;
    float height = pointsHigh > 0.f ? Director::getInstance()->getWinSize().height * m / pointsHigh : 0.f;
    return Size(18.f, height);
}

void QVTMoreGameButton::showButton(Node* parent, bool forAdverts)
{
    if (!parent) {
        return;
    }
    Size margin = getMarginSize(forAdverts);
    // The position is the button's centre, hence the half sizes. In a parent 640 wide, the default
    // 103 x 142 button with a margin of 18 x 90 lands at (570.5, 161).
    setPosition(parent->getContentSize().width - margin.width - _buttonSize.width / 2,
                margin.height + _buttonSize.height / 2);
    if (!getParent()) {
        parent->addChild(this, 9999);
    }
}

bool QVTMoreGameButton::picturesKnown() const
{
    QVTMoreGameManager* manager = QVTMoreGameManager::getInstance();
    if (_small) {
        return !manager->getSmallButtonImagePath().empty();
    }
    // The large form needs both the icon and the frame picture, the same condition initButton()
    // tests before it builds anything.
    return !manager->getFirstAppIconPath().empty() && !manager->getButtonImagePath().empty();
}

void QVTMoreGameButton::setTint(const Color3B& color)
{
    setColor(color);
    // The icon sits below the clipping node and is given the colour separately; it is null until
    // initButton() has made it.
    if (_iconSprite) {
        _iconSprite->setColor(color);
    }
}

void QVTMoreGameButton::initButton()
{
    QVTMoreGameManager* manager = QVTMoreGameManager::getInstance();
    if (_small) {
        std::string path = manager->getSmallButtonImagePath();
        if (path.empty()) {
            return;
        }
        setTexture(path);
        const Size& size = getContentSize();
        // The size is that of the new texture, and an empty one would mean dividing by zero.
        if (size.width > 0.f && size.height > 0.f) {
            setScaleX(_smallButtonSize.width / size.width);
            setScaleY(_smallButtonSize.height / size.height);
        }
        showButton();
        return;
    }

    std::string iconPath = manager->getFirstAppIconPath();
    std::string buttonPath = manager->getButtonImagePath();
    if (iconPath.empty() || buttonPath.empty()) {
        return;
    }
    setTexture(buttonPath);
    const Size& size = getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) {
        LOGE("from jni", "more games: the button picture %s cannot be shown", buttonPath.c_str());
        return;
    }
    // Each axis is scaled on its own, so a picture with other proportions is stretched to fit: 206
    // x 284 gives 0.5 on both axes, 206 x 142 gives 0.5 and 1.
    setScaleX(_buttonSize.width / size.width);
    setScaleY(_buttonSize.height / size.height);
    // The icon and its clipping node are built once; later calls only swap the icon's texture.
    if (!_iconSprite) {
        _iconSprite = Sprite::create(iconPath);
        if (!_iconSprite) {
            LOGE("from jni", "more games: the icon %s cannot be shown", iconPath.c_str());
            return;
        }
        Sprite* mask = Sprite::create(kMaskPath);
        ENGINE_ASSERT(mask, "Can not find moregames/moregame_mask.png");
        // Without a mask a plain clipping node is still made, so the calls below have an object to
        // work on.
        _clippingNode = mask ? ClippingNode::create(mask) : ClippingNode::create();
        _clippingNode->setInverted(false);
        _clippingNode->setAlphaThreshold(0.f);
        _clippingNode->addChild(_iconSprite);
        _clippingNode->setPosition(_buttonSize.width / 2, 176.f);
        addChild(_clippingNode);
    } else {
        _iconSprite->setTexture(iconPath);
    }
    showButton();
}

void QVTMoreGameButton::showButton()
{
    if (_small) {
        // Returns without setting the flag while there is no usable texture, so a later
        // initButton() can try again.
        if (_smallShown || !getTexture() || getTexture()->getPixelsWide() <= 0) {
            return;
        }
        _smallShown = true;
        // Replaces the scale initButton() has just set; the ScaleTo below ends at that same scale.
        // The steps run one after the other: 0.3 s of turning, then 0.3 s of growing.
        setScale(0.f);
        setRotation(-180.f);
        setVisible(true);
        const Size& size = getContentSize();
        runAction(Sequence::create(RotateTo::create(0.3f, 0.f),
                                   ScaleTo::create(0.3f, _smallButtonSize.width / size.width,
                                                   _smallButtonSize.height / size.height),
                                   nullptr));
        return;
    }

    _position = getPosition();
    // (0, 0) is read as "not placed yet". _largeShown stays false in that case, so the button can
    // still appear on a later initButton().
    if (_largeShown || (_position.x == 0.f && _position.y == 0.f) || !_iconSprite) {
        return;
    }
    _largeShown = true;
    _iconSprite->setScale(0.f);
    setVisible(true);
    Sprite* icon = _iconSprite;
    // One factor for both axes, taken from the width, keeps the icon's proportions: a 320 wide
    // icon at the default size gets 160 / 320 = 0.5.
    float iconScale = icon->getContentSize().width > 0.f ? _iconSize.width / icon->getContentSize().width : 1.f;
    runAction(Sequence::create(MoveTo::create(0.f, _position), CallFunc::create([icon, iconScale] {
                                   icon->runAction(EaseBackInOut::create(ScaleTo::create(0.2f, iconScale)));
                               }),
                               nullptr));
}

void QVTMoreGameButton::changeIcon(float)
{
    if (!_iconSprite) {
        return;
    }
    QVTMoreGameManager* manager = QVTMoreGameManager::getInstance();
    std::vector<std::string> icons = manager->getIconsPath();
    // Wraps after the end and also copes with a list that has become shorter. With three icons the
    // order is 1, 2, 0, 1 and so on; two large buttons on one list share the steps between them.
    if (s_iconIndex >= icons.size()) {
        s_iconIndex = 0;
    }
    std::string path = icons.empty() ? std::string() : icons[s_iconIndex];
    // An empty list or an empty entry falls back to the first app icon; if that is empty too, the
    // current picture stays.
    if (path.empty()) {
        path = manager->getFirstAppIconPath();
    }
    if (!path.empty()) {
        _iconSprite->setTexture(path);
        float width = _iconSprite->getContentSize().width;
        if (width > 0.f) {
            // Worked out for each picture, since the host's icons may differ in size.
            _iconSprite->setScale(_iconSize.width / width);
        }
        _iconSprite->setVisible(true);
        _iconSprite->setOpacity(255);
    }
    // May step past the end of the list; the next call checks the index before using it.
    ++s_iconIndex;
}
