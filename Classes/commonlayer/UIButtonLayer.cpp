/*
 * Turns taps on the bar's named buttons into questions, sounds and timeline plays. Leaving for
 * home or the map goes through a PopupLayer, and the scene changes from its yes answer, not from
 * the tap. The settings fold is kept in three places that have to agree: the check box, the
 * layout's timeline and _settingOpen. Taps, closeSetting and the delayed fold after the entrance
 * work on that state. An optional delegate is told of each finished button tap after the bar's own
 * handling.
 */
#include "commonlayer/UIButtonLayer.h"

#include "commonlayer/PopupLayer.h"
#include "hostbridge/QVTInternalLibManager.h"
#include "hostbridge/QVTMoreGameButton.h"
#include "hostbridge/QVTMoreGameManager.h"
#include "manage/GameController.h"
#include "util/QKAudioUtil.h"

#include "engine/action/Actions.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

#include <new>

using namespace engine;

namespace {
const char* kBarSound = "sounds/ui/button_common1.mp3";
const char* kMoreGamesSound = "sounds/ui/button_common.mp3";
const char* kConfirmSound = "sounds/ui/Notification_blip.mp3";
const char* kFoldInSound = "sounds/ui/button_setting_in.mp3";
const char* kFoldOutSound = "sounds/ui/button_setting_out.mp3";
constexpr int kMoreGamesPanelAnimation = 2;

void playSound(const char* path) { QKAudioUtil::getInstance()->playEffect(path, false); }
} // namespace

UIButtonLayer* UIButtonLayer::create(const std::string& layoutFile, bool flag)
{
    auto* layer = new (std::nothrow) UIButtonLayer();
    if (layer && layer->init(layoutFile, flag)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool UIButtonLayer::init(const std::string& layoutFile, bool)
{
    if (!StudioLayer::initWithCSBFile(layoutFile)) return false;

    if (QVTMoreGameButton* button = QVTMoreGameButton::create(true)) {
        button->setClickCall([](QVTMoreGameButton*) {
            QVTMoreGameManager::getInstance()->show(kMoreGamesPanelAnimation, nullptr);
            playSound(kMoreGamesSound);
        });
        // The slot's node tree owns the button; without a slot it goes with this frame's
        // autorelease pool, so the bar keeps no pointer to it.
        if (auto* more = findViewByName<ui::Button*>(_rootNode, "btn_more")) {
            more->addChild(button);
            const Size size = more->getContentSize();
            button->setPosition(Vec2(size.width / 2.f, size.height / 2.f - 2.f));
            _moreGameButton = button;
        }
    }
    if (auto* music = findViewByName<ui::CheckBox*>(_rootNode, "btn_music")) {
        // A selected box means the sound is off. This has to match the audio state from the start,
        // because later clicks switch the audio without looking at the box.
        music->setSelected(!QKAudioUtil::getInstance()->getAudioState());
    }
    return true;
}

void UIButtonLayer::setMapBtnVisable(bool visible)
{
    // Does nothing when the layout has no map button.
    if (Node* map = findViewByName<Node*>(_rootNode, "btn_map")) map->setVisible(visible);
}

void UIButtonLayer::playUIAction(const std::string& name, bool loop)
{
    if (_actionTimeline) _actionTimeline->play(name, loop);
}

// _settingOpen stays false during the entrance although "in" is playing. It is read when the delay
// ends, not when the action is made, so settings opened within that second stay open.
void UIButtonLayer::playEnterAction()
{
    playUIAction("in", false);
    runAction(Sequence::create(DelayTime::create(kEnterOutDelay), CallFunc::create([this] {
                                   // Folding the panel the player just opened would leave the
                                   // check box selected over a closed fold.
                                   if (!_settingOpen) playUIAction("out", false);
                               }),
                               nullptr));
}

// Folds the panel from code, without the sound a tap would make. The timeline and the flag are set
// here by hand because setSelected changes the box without going through onCheckBoxClick. If the
// layout has no such check box, nothing changes.
void UIButtonLayer::closeSetting()
{
    auto* unfold = findViewByName<ui::CheckBox*>(_rootNode, kUnfoldName);
    if (!unfold) return;
    unfold->setSelected(false);
    playUIAction("out", false);
    _settingOpen = false;
}

void UIButtonLayer::onButtonClick(Ref* sender, TouchEventType type)
{
    if (type != TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    const std::string& name = node->getName();
    if (name == "btn_home") {
        playSound(kBarSound);
        // The answer runs after the popup's closing delay and captures nothing, so it does not
        // depend on this bar still being there. The null second answer makes "no" just close the
        // question.
        PopupLayer::popShow(PopupLayer::kTypeHome, [] {
            GameController::getInstance()->enterHomeScene(true);
            playSound(kConfirmSound);
        }, nullptr);
    } else if (name == "btn_map") {
        playSound(kBarSound);
        PopupLayer::popShow(PopupLayer::kTypeMap, [] {
            GameController::getInstance()->enterMapScene(false);
            playSound(kConfirmSound);
        }, nullptr);
    } else if (name == "btn_rate") {
        playSound(kBarSound);
        // With no parent given, the prompt goes into the running scene at z 0.
        PopupLayer::popShowRateUs(PopupLayer::kTypeRateUs, [] { QVTInternalLibManager::getInstance()->rateUs(); },
                                  nullptr, nullptr);
    }
    // For home, map and rate this runs as soon as the question is up, before the player has
    // answered. Names the bar does not know reach the delegate too. Its result is not used.
    if (_delegate) _delegate(sender, type);
}

void UIButtonLayer::onCheckBoxClick(Ref* sender, CheckBoxEventType type)
{
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    const std::string& name = node->getName();
    if (name == kUnfoldName) {
        if (type == CheckBoxEventType::SELECTED) {
            playUIAction("in", false);
            playSound(kFoldInSound);
            _settingOpen = true;
        } else {
            playSound(kFoldOutSound);
            playUIAction("out", false);
            _settingOpen = false;
        }
    } else if (name == "btn_music") {
        // A plain toggle that ignores the event type, so each click, whether it selects or clears
        // the box, flips the audio once.
        QKAudioUtil::getInstance()->switchAllAudio();
    }
}
