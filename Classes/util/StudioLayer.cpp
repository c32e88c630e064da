/*
 * Builds a screen from a layout file and connects its widgets to shared click handling. Both
 * creation paths load the layout, put it on the UI layer and remember its root for lookups by
 * name. The CSB path also fits the layout to the visible area, wires its buttons and check boxes
 * to onClick() and onCBClick(), and starts the layout's timeline. Those two handlers pass the
 * event on and then play the sound stored under the widget.
 */
#include "util/StudioLayer.h"

#include "util/PreloadHold.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/AudioComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/CheckBox.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::CheckBox;

namespace {
constexpr const char* kTag = "StudioLayer";

// Visits a node before its children, at every depth. The child lists are being walked meanwhile,
// so fn must not add or remove nodes.
template <typename Fn>
void forEachInTree(Node* node, const Fn& fn)
{
    if (!node) return;
    fn(node);
    for (Node* child : node->getChildren()) forEachInTree(child, fn);
}
} // namespace

StudioLayer* StudioLayer::create(const std::string& file)
{
    auto* layer = new StudioLayer();
    if (layer->initWithFile(file)) {
        layer->autorelease();
        return layer;
    }
    // The layer has not been autoreleased at this point, so a failed init is undone with a plain
    // delete.
    delete layer;
    return nullptr;
}

StudioLayer* StudioLayer::createWithCSB(const std::string& file)
{
    auto* layer = new StudioLayer();
    if (layer->initWithCSBFile(file)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

StudioLayer::~StudioLayer()
{
    // Balances the retain in initWithCSBFile; a screen made by initWithFile sets no timeline
    // there.
    if (_actionTimeline) _actionTimeline->release();
}

bool StudioLayer::initWithFile(const std::string& file)
{
    if (!WBLayer::init()) return false;
    Node* root = CSLoader::createNode(file);
    if (!root) {
        // The screen still comes up (empty); its lookups answer null.
        LOGE(kTag, "StudioLayer: layout %s could not be loaded; the screen has no widgets", file.c_str());
        return true;
    }
    addToUILayer(root, 100, 0);
    _rootNode = root;
    return true;
}

bool StudioLayer::initWithCSBFile(const std::string& file)
{
    if (!WBLayer::init()) return false;
    Node* root = CSLoader::createNode(file);
    if (!root) {
        LOGE(kTag, "StudioLayer: layout %s could not be loaded; the screen has no widgets", file.c_str());
        return true;
    }
    // The size has to be set before doLayout, which arranges the children by the size of the root.
    root->setContentSize(Director::getInstance()->getVisibleSize());
    ui::Helper::doLayout(root);
    addToUILayer(root, 100, 0);
    _rootNode = root;

    // A null callback chooses the layer's own onClick, and likewise onCBClick for the check boxes.
    setClickForBtns(root, nullptr);
    setClickForCheckBoxs(root, nullptr);

    if (ActionTimeline* timeline = CSLoader::createTimeline(file)) {
        // The layer takes its own reference, so the pointer stays valid even after the action has
        // stopped running on the root.
        timeline->retain();
        _actionTimeline = timeline;
        root->runAction(timeline);
    }
    return true;
}

void StudioLayer::setBackground(const std::string& image)
{
    if (_bgSprite) {
        const Texture2D* shown = _bgSprite->getTexture();
        // The path is copied before the texture is changed, since the change may release the old
        // texture and leave the pointer dangling.
        const std::string shownPath = shown ? shown->getPath() : std::string();
        _bgSprite->setTexture(image);
        const Texture2D* now = _bgSprite->getTexture();
        // A screen whose player tries every background would otherwise hold every one of them
        // until the screen goes: the one changed away from goes now, unless something else
        // still shows it.
        if (!shownPath.empty() && (!now || now->getPath() != shownPath)) {
            // The layer's own hold goes first, because the cache drops a texture only when it is
            // unused. Changing from a.png to b.png lets a.png go; setting a.png again finds equal
            // paths and never gets here.
            PreloadHold::letGo(this, shownPath);
            Director::getInstance()->getTextureCache()->removeTextureForKeyIfUnused(shownPath);
        }
        return;
    }
    Sprite* sprite = Sprite::create(image);
    if (!sprite) {
        // Left unset so that a later call tries again.
        LOGE(kTag, "StudioLayer: background picture %s could not be loaded", image.c_str());
        return;
    }
    // The design centre shifted by the design offset: the centre of the visible area.
    QKVisibleRect::setPositionAdapted(sprite, QKVisibleRect::getDesignCenter(), kBorderCenter, kBorderCenter);
    addToBgLayer(sprite, 0, 0);
    _bgSprite = sprite;
}

// Reaches buttons at any depth below node, and node itself. The default listener keeps a bare
// pointer to this layer, so the buttons must not outlive it.
void StudioLayer::setClickForBtns(Node* node, ButtonCallback fn)
{
    forEachInTree(node, [this, &fn](Node* n) {
        if (auto* button = dynamic_cast<Button*>(n)) {
            if (fn) button->addTouchEventListener(fn);
            else button->addTouchEventListener([this](Ref* sender, TouchEventType type) { onClick(sender, type); });
        }
    });
}

void StudioLayer::setClickForCheckBoxs(Node* node, CheckBoxCallback fn)
{
    forEachInTree(node, [this, &fn](Node* n) {
        if (auto* box = dynamic_cast<CheckBox*>(n)) {
            if (fn) box->addEventListener(fn);
            else box->addEventListener([this](Ref* sender, CheckBoxEventType type) { onCBClick(sender, type); });
        }
    });
}

// Looks at direct children only, unlike setClickForBtns, and gives them fn as it is. Clicks
// handled this way do not pass through onClick, so the widget's sound is left to fn.
void StudioLayer::setBtnClickCall(Node* node, ButtonCallback fn)
{
    if (!node) return;
    for (Node* child : node->getChildren()) {
        if (auto* button = dynamic_cast<Button*>(child)) button->addTouchEventListener(fn);
    }
}

void StudioLayer::setMusicClick(const std::string& name)
{
    auto* box = findViewByName<CheckBox*>(_rootNode, name);
    if (!box) return;
    // A ticked box means the audio is off, hence the negation.
    box->setSelected(!QKAudioUtil::getInstance()->getAudioState());
    box->addEventListener([this](Ref* sender, CheckBoxEventType) {
        RefPtr<Ref> keepSender(sender);
        RefPtr<Ref> keepSelf(this);
        // Switching comes before the sound, so turning the audio on is heard while turning it off
        // stays silent: playEffectByNode checks the new state.
        QKAudioUtil::getInstance()->switchAllAudio();
        playEffectByNode(dynamic_cast<Node*>(sender));
    });
}

void StudioLayer::setMusicClick(const std::string& name, const std::string& sound)
{
    auto* box = findViewByName<CheckBox*>(_rootNode, name);
    if (!box) return;
    box->setSelected(!QKAudioUtil::getInstance()->getAudioState());
    // The sound name is captured by value because the listener runs long after this call has
    // returned.
    box->addEventListener([sound](Ref*, CheckBoxEventType) {
        QKAudioUtil::getInstance()->switchAllAudio();
        QKAudioUtil::getInstance()->playEffect(sound.c_str(), false);
    });
}

// Finds the sound by naming convention: for a widget called "close" it looks for a node
// "close_Audio" below it, holding an audio component also called "close_Audio". If any part is
// missing, nothing is played.
void StudioLayer::playEffectByNode(Node* node)
{
    if (!node) return;
    const std::string soundName = node->getName() + "_Audio";
    Node* holder = ui::Helper::seekNodeByName(node, soundName);
    if (!holder) return;
    auto* audio = dynamic_cast<AudioComponent*>(holder->getComponent(soundName));
    if (!audio) return;
    if (QKAudioUtil::getInstance()->getAudioState()) audio->playEffect();
}

void StudioLayer::onClick(Ref* sender, TouchEventType type)
{
    // A handler may remove the widget or this screen; both stay alive until the sound is done.
    RefPtr<Ref> keepSender(sender);
    RefPtr<Ref> keepSelf(this);
    // A callback that has been set replaces onButtonClick rather than running beside it, and it
    // receives every touch phase.
    if (_buttonClickFunc) _buttonClickFunc(sender, type);
    else onButtonClick(sender, type);
    // One press sends several phases; playing only on ENDED gives one sound for a completed click.
    if (type == TouchEventType::ENDED) {
        if (auto* node = dynamic_cast<Node*>(sender)) playEffectByNode(node);
    }
}

void StudioLayer::onCBClick(Ref* sender, CheckBoxEventType type)
{
    RefPtr<Ref> keepSender(sender);
    RefPtr<Ref> keepSelf(this);
    if (_checkBoxClickFunc) _checkBoxClickFunc(sender, type);
    else onCheckBoxClick(sender, type);
    // Check box events have no touch phases to filter, so each change plays the sound.
    if (auto* node = dynamic_cast<Node*>(sender)) playEffectByNode(node);
}

void StudioLayer::onButtonClick(Ref*, TouchEventType)
{
    LOGD(kTag, "do something here...");
}

void StudioLayer::onCheckBoxClick(Ref*, CheckBoxEventType)
{
    LOGD(kTag, "do something here...");
}
