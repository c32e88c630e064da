// The date photo's opening: the controls wait off screen while two narration panels play
// (text 5 for 6 s, text 6 for 6 s); then the bar and the photo controls slide back in over
// 1 s and the toggle panel opens. The opening cannot be skipped.

#include "scene/PhotoScene.h"

#include "commonlayer/UIButtonLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"

#include <cstdio>

using namespace engine;

namespace {
const char* kTag = "PhotoScene";
const char* kOpeningLayout = "studio/story1.csb";
constexpr float kNarrationSeconds = 6.f;
constexpr float kNarrationSwapDelay = 0.5f;
constexpr float kSlideSeconds = 1.f;
// The controls wait this far beside their places during the opening.
const Vec2 kBarAside(-200.f, 0.f);
const Vec2 kLayoutAside(200.f, 0.f);
} // namespace

// Parks the controls for the opening. Both home positions are stored before the shift, because
// story_UIIn slides back to exactly these: a root at x 480 waits at 680 and returns to 480.
void PhotoScene::story_initUI()
{
    if (_buttonBar) {
        _buttonBar->setMapBtnVisable(false);
        _barHome = _buttonBar->getPosition();
        _buttonBar->setPosition(_barHome + kBarAside);
    }
    _layoutHome = _rootNode->getPosition();
    _rootNode->setPosition(_layoutHome + kLayoutAside);
    if (_actionTimeline) _actionTimeline->play("out", false);
    _rootNode->setVisible(false);
    story_initPannel();
}

// If the layout cannot be loaded, _openingPanel stays null. The timed steps still run and test for
// it, so the controls come back all the same.
void PhotoScene::story_initPannel()
{
    _openingPanel = CSLoader::createNode(kOpeningLayout);
    if (!_openingPanel) {
        LOGE(kTag, "PhotoScene: the narration layout %s is missing; the opening shows no text", kOpeningLayout);
        return;
    }
    _openingPanel->setContentSize(Director::getInstance()->getVisibleSize());
    ui::Helper::doLayout(_openingPanel);
    setClickForBtns(_openingPanel, nullptr);
    setClickForCheckBoxs(_openingPanel, nullptr);
    addToUILayer(_openingPanel, 120);
    if ((_openingTimeline = CSLoader::createTimeline(kOpeningLayout))) {
        // Keeps the pointer valid for the later play calls, even if the panel has let the action
        // go.
        _openingTimeline->retain();
        _openingPanel->runAction(_openingTimeline);
    }
    if (Node* advance = findViewByName<Node*>(_openingPanel, "advance")) advance->setVisible(false);
    if (_openingTimeline) _openingTimeline->play("bg_out", false);
    // Stays hidden until story_changeShowText has put the first text in place.
    if (Node* panel = findViewByName<Node*>(_openingPanel, "story_bg")) panel->setVisible(false);
}

// The second wait starts inside the first, so the steps fall at 6 s and 12 s; with the 1 s slide
// the controls are home at 13 s.
void PhotoScene::story_StartPlay()
{
    story_changeShowText(5);
    after(kNarrationSeconds, [this] {
        goStep(6);
        after(kNarrationSeconds, [this] { goStep(7); });
    });
}

void PhotoScene::goStep(int n)
{
    if (n == 6) story_changeShowText(6);
    if (n == 7) story_UIIn();
}

// Plays "bg_out", changes the picture 0.5 s later and then plays "bg_in", so the swap does not
// happen in full view. Text 5 comes in 0.5 s after the start, text 6 at 6.5 s.
void PhotoScene::story_changeShowText(int n)
{
    if (_openingTimeline) _openingTimeline->play("bg_out", false);
    after(kNarrationSwapDelay, [this, n] {
        if (!_openingPanel) return;
        // One image view serves both texts: n = 6 loads text6.png into it.
        if (auto* text = findViewByName<ui::ImageView*>(_openingPanel, "text4")) {
            char path[64];
            std::snprintf(path, sizeof path, "studio/studio_ui/story/text%d.png", n);
            text->setTag(n);
            text->loadTexture(path);
        }
        if (_openingTimeline) _openingTimeline->play("bg_in", false);
        if (Node* panel = findViewByName<Node*>(_openingPanel, "story_bg")) panel->setVisible(true);
    });
}

void PhotoScene::story_UIIn()
{
    if (_openingTimeline) _openingTimeline->play("bg_out", false);
    if (_buttonBar) _buttonBar->runAction(MoveTo::create(kSlideSeconds, _barHome));
    _rootNode->setVisible(true);
    // The bar and the root slide for the same time, so the bar has arrived too when the callback
    // starts its enter action.
    _rootNode->runAction(Sequence::create(MoveTo::create(kSlideSeconds, _layoutHome), CallFunc::create([this] {
                                              if (_buttonBar) {
                                                  _buttonBar->playEnterAction();
                                                  _buttonBar->setMapBtnVisable(true);
                                              }
                                              playUIEnterAction();
                                          }),
                                          nullptr));
}

// Plays "in", then "out" half a second later, and raises _togglePanelOpen with the second. Without
// a timeline it returns at once and the flag keeps its value.
void PhotoScene::playUIEnterAction()
{
    if (!_actionTimeline) return;
    _actionTimeline->play("in", false);
    after(0.5f, [this] {
        if (_actionTimeline) _actionTimeline->play("out", false);
        _togglePanelOpen = true;
    });
}
