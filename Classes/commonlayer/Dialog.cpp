/*
 * Shows a modal yes/no popup, one at a time, and reports the choice to a callback object.
 * showDialog builds the layer, whose init loads the layout, wires the buttons and plays "in". A
 * finished tap plays "out", and the last frame of that animation leads to dialogCallback, which
 * informs the callback object and then removes the dialog. Without a timeline the tap goes
 * straight to dialogCallback. s_shown ties these steps together, as it decides whether a new
 * dialog may be made.
 */
#include "commonlayer/Dialog.h"

#include "util/QKAudioUtil.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "Dialog";
const char* kLayout = "studio/ui/popup.csb";

// A plain pointer that holds no reference; the parent node keeps the dialog alive.
Dialog* s_shown = nullptr;

// Gives null for kDialogCustom and unknown types; setDialogType then uses the caller's text or
// leaves the label as it is.
const char* textFor(DialogFuncType type)
{
    switch (type) {
    case kDialogGoBack: return "Are you sure you want to go back? Your current progress will be lost.";
    case kDialogMainMenu: return "Are you sure you want to return to the main menu? Your current progress will be lost.";
    case kDialogMap: return "Are you sure you want to return to the map? Your current progress will be lost.";
    case kDialogExit: return "Are you sure you want to exit this game?";
    default: return nullptr;
    }
}
} // namespace

Dialog* Dialog::getShownDialog() { return s_shown; }

Dialog* Dialog::showDialog(Node* parent, DialogCallback* callback, DialogFuncType type, const std::string& text)
{
    // While a dialog is up, the new parent, callback, type and text are all ignored.
    if (s_shown) return s_shown;
    if (!parent) {
        LOGW(kTag, "Dialog: showDialog without a parent");
        return nullptr;
    }
    auto* dialog = new (std::nothrow) Dialog();
    if (!dialog) return nullptr;
    // Autoreleased before init, so the early return on a failed init needs no delete.
    dialog->autorelease();
    if (!dialog->init()) return nullptr;
    s_shown = dialog;
    parent->addChild(dialog, kZOrder);
    dialog->setCallback(callback);
    // Must come after init, which finds the text label this writes to.
    dialog->setDialogType(type, text);
    return dialog;
}

Dialog::~Dialog()
{
    // A dialog that left with its parent must not be handed out again.
    if (s_shown == this) s_shown = nullptr;
}

bool Dialog::init()
{
    if (!Layer::init()) return false;
    Node* root = CSLoader::createNode(kLayout);
    if (!root) {
        LOGW(kTag, "Dialog: %s could not be loaded", kLayout);
        return true;
    }
    root->setContentSize(Director::getInstance()->getVisibleSize());
    ui::Helper::doLayout(root);
    addChild(root, 10);
    _timeline = CSLoader::createTimeline(kLayout);
    if (_timeline) root->runAction(_timeline);

    // Gives null when the layout has no button of that name, so each use of the result is checked.
    auto wire = [this, root](const char* name, bool touchable) -> ui::Button* {
        auto* button = dynamic_cast<ui::Button*>(ui::Helper::seekNodeByName(root, name));
        if (button) {
            button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onClick(sender, type); });
            button->setTouchEnabled(touchable);
        }
        return button;
    };
    // Yes stays off until the "in" animation has ended, so it can't be confirmed by a tap during
    // the opening; no works at once.
    ui::Button* yes = wire("btn_yes", false);
    ui::Button* no = wire("btn_no", true);
    _contentText = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(root, "text"));

    if (_timeline) {
        _timeline->play("in", false);
        _timeline->setLastFrameCallFunc([this, yes, no] {
            _timeline->clearLastFrameCallFunc();
            if (yes) yes->setTouchEnabled(true);
            if (no) no->setTouchEnabled(true);
        });
    } else if (yes) {
        // With no timeline there is no last frame to wait for, so yes is enabled here.
        yes->setTouchEnabled(true);
    }

    auto* listener = EventListenerTouchOneByOne::create();
    // Claims the touches that the buttons don't take, so nodes beneath the dialog get none.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void Dialog::setDialogType(DialogFuncType type, const std::string& text)
{
    setFuncType(type);
    if (type == kDialogCustom) {
        setContentText(text);
    } else if (const char* fixed = textFor(type)) {
        setContentText(fixed);
    }
}

void Dialog::setContentText(const std::string& text)
{
    if (_contentText) _contentText->setString(text);
}

void Dialog::onClick(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    // A second tap on the same button while "out" plays would otherwise start the closing again.
    button->setTouchEnabled(false);
    QKAudioUtil::getInstance()->playEffect("sounds/tools/slide_in.mp3", false);
    const std::string name = button->getName();
    if (!_timeline) {
        dialogCallback(name);
        return;
    }
    _timeline->play("out", false);
    _timeline->setLastFrameCallFunc([this, name] {
        _timeline->clearLastFrameCallFunc();
        dialogCallback(name);
    });
}

void Dialog::dialogCallback(const std::string& name)
{
    if (name != "btn_yes" && name != "btn_no") {
        LOGW(kTag, "==== undefine dialog button %s ====", name.c_str());
        return;
    }
    // Keep this dialog alive through the callback and the removal.
    retain();
    // s_shown still points here during the callback, so a showDialog call made inside it returns
    // this dialog, not a new one.
    if (_callback) {
        if (name == "btn_yes") _callback->confirm(this);
        else _callback->cancel(this);
    }
    removeFromParentAndCleanup(true);
    // The destructor clears this too, but another holder's reference could delay it past the
    // removal.
    if (s_shown == this) s_shown = nullptr;
    release();
}
