// The intro story's operations that no step of today's script calls: the pulsing advance
// button, a white flash, the wand show and a touch layer. They are kept ready for a longer
// intro and behave as a step would use them.

#include "scene/StoryScene.h"

#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"

#include "engine/action/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {
// A layer placed at (0, 0) minus half the visible size against the left and bottom edges,
// 1.5 times the visible size, so it covers the screen however it is moved a little.
void placeCovering(Node* layer, const Size& visible)
{
    // For a visible size of 640 by 960 the offset is (-320, -480) and the layer becomes 960 by
    // 1440.
    QKVisibleRect::setPosition(layer, Vec2(-visible.width / 2.f, -visible.height / 2.f), kBorderLeft, kBorderBottom);
    layer->setContentSize(Size(visible.width * 1.5f, visible.height * 1.5f));
}
} // namespace

void StoryScene::nextTimeShow(float delay)
{
    // Nothing changes until the delay is over; then the button and the looping "standby" clip
    // start together.
    after(delay, [this] {
        if (_advanceButton) {
            _advanceButton->setVisible(true);
            // The first ScaleTo grows the button from the scale 0 that init() gave it; after that
            // it swings between 1.1 and 0.9, 0.6 s a round. The pulse has no end of its own:
            // onButtonClick() stops it.
            _advanceButton->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.3f, 0.9f), nullptr)));
        }
        if (_actionTimeline) _actionTimeline->play("standby", true);
    });
}

void StoryScene::shineWhite()
{
    LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 255));
    if (!white) return;
    placeCovering(white, _visibleSize);
    // The layer is created opaque, so it is made transparent before it is added; otherwise the
    // screen would turn white at once instead of fading. The whole flash takes 3 s and the layer
    // then removes itself.
    white->setOpacity(0);
    addToUILayer(white, 110);
    white->runAction(Sequence::create(FadeIn::create(1.f), DelayTime::create(1.f), FadeOut::create(1.f),
                                      RemoveSelf::create(), nullptr));
}

void StoryScene::showWandAndPlay()
{
    // Three action chains start together here and are matched only by their durations. The wand
    // finishes at 2 + 0.6 + 1 = 3.6 s, the picture sequence runs from 3 s to 8 s, and the final
    // picture fades in from 8 s to 10 s. Changing one duration means checking the other two.
    const float w = _visibleSize.width, h = _visibleSize.height;
    if (_actionTimeline) _actionTimeline->play("bg_out", false);

    _wandLayer = Layer::create();
    placeCovering(_wandLayer, _visibleSize);
    _wandLayer->setOpacity(0);
    addToContentLayer(_wandLayer, 110);

    // Snow and the magic sound hang on the end of the wand's flight, so without the wand picture
    // they are left out too, while the picture sequence still runs.
    if (Sprite* wand = Sprite::create("content/story/wand.png")) {
        wand->setPosition(Vec2(-50.f, h / 4.f));
        wand->setScale(0.6f);
        if (ParticleSystemQuad* powder = ParticleSystemQuad::create("particle/spa_powder.plist")) {
            powder->setPosition(Vec2(10.f, 500.f));
            powder->setName("particle");
            wand->addChild(powder);
        }
        _wandLayer->addChild(wand);
        // Moving, turning and flattening happen at the same time, so the sweep lasts 2 s and not 6
        // s.
        auto* sweep = Spawn::create(MoveTo::create(2.f, Vec2(w / 2.f, h / 5.f)), RotateTo::create(2.f, 135.f),
                                    ScaleTo::create(2.f, 0.6f, 0.3f), nullptr);
        wand->runAction(Sequence::create(sweep, DelayTime::create(0.6f), MoveTo::create(1.f, Vec2(-200.f, 600.f)),
                                         CallFunc::create([this, h] {
                                             // The snow goes to the content layer and not to
                                             // _wandLayer, so it outlasts the removal of that
                                             // layer.
                                             if (ParticleSystemQuad* snow = ParticleSystemQuad::create("particle/snow.plist")) {
                                                 snow->setName("particle_snow");
                                                 snow->setPosition(Vec2(320.f, h + 100.f));
                                                 addToContentLayer(snow);
                                             }
                                             QKAudioUtil::getInstance()->playEffect("sounds/tools/magic.mp3");
                                         }),
                                         nullptr));
    }

    // Reset so that a repeated show begins with the first picture again.
    _frameCount = 0;
    _frameSprite = Sprite::create();
    _frameSprite->setPosition(Vec2(w / 2.f, h / 5.f));
    _wandLayer->addChild(_frameSprite);
    auto* nextFrame = Sequence::create(DelayTime::create(1.f), CallFunc::create([this] {
                                           // Counted up before use: the five rounds show 3_1.png
                                           // to 3_5.png, at 4, 5, 6, 7 and 8 s, and 3_6.png is
                                           // left for the final picture.
                                           ++_frameCount;
                                           _frameSprite->setTexture("content/story/3_" + std::to_string(_frameCount) + ".png");
                                       }),
                                       nullptr);
    _frameSprite->runAction(Sequence::create(DelayTime::create(3.f), Repeat::create(nextFrame, 5), nullptr));

    Sprite* finalPicture = Sprite::create("content/story/3_6.png");
    if (!finalPicture) return;
    finalPicture->setPosition(Vec2(w / 2.f, h / 2.f));
    finalPicture->setOpacity(0);
    addToContentLayer(finalPicture);
    finalPicture->runAction(Sequence::create(DelayTime::create(8.f), FadeIn::create(2.f), CallFunc::create([this] {
                                                 setBackground("content/story/3_6.png");
                                                 // Removing the layer takes the wand and _frameSprite
                                                 // with it, so both pointers are cleared together.
                                                 // The frame sequence ended 2 s earlier, so its
                                                 // callback no longer needs the sprite. goStep(4)
                                                 // resumes the script without changing _step.
                                                 if (_wandLayer) {
                                                     _wandLayer->removeFromParent();
                                                     _wandLayer = nullptr;
                                                     _frameSprite = nullptr;
                                                     goStep(4);
                                                 }
                                             }),
                                             nullptr));
}

void StoryScene::initListenerLayer()
{
    // A second call keeps the existing layer; creating another would lose the retained one.
    if (_listenerLayer) return;
    _listenerLayer = Layer::create();
    _listenerLayer->setContentSize(_visibleSize);
    // The layer is given no parent here, so this retain is what keeps it alive until the
    // destructor releases it.
    _listenerLayer->retain();
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    // Returning true claims the touch; without that, onTouchEnded would not be called for it.
    _listener->onTouchBegan = [](Touch*, Event*) { return true; };
    _listener->onTouchMoved = [](Touch*, Event*) {};
    _listener->onTouchEnded = [this](Touch* touch, Event* event) { layerTouchEnd(touch, event); };
    _listenerLayer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, _listenerLayer);
}

void StoryScene::layerTouchEnd(Touch*, Event*) {}
