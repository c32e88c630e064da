/*
 * Builds the two layers of a popup and animates them. The first onEnter starts showEffect, while
 * dismissEffect is left to the caller; both read _originPos. setOriginPos measures the content
 * layer, so it has to come after init, and before the first enter if it is to shape the opening.
 */
#include "myComponent/PopBaseLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"

#include <new>

using namespace engine;

namespace {
constexpr float kEffectSeconds = 0.5f;
constexpr uint8_t kDimOpacity = 120;
} // namespace

PopBaseLayer* PopBaseLayer::create()
{
    auto* layer = new (std::nothrow) PopBaseLayer();
    return autoreleaseOrDelete(layer, layer && layer->init());
}

bool PopBaseLayer::init()
{
    if (!Layer::init()) return false;
    const Size window = Director::getInstance()->getWinSize();
    _dimLayer = LayerColor::create(Color4B(0, 0, 0, 0), window.width, window.height);
    _contentLayer = Layer::create();
    if (!_dimLayer || !_contentLayer) return false;
    // Starts at scale 0 so that showEffect can grow it to 1.
    _contentLayer->setScale(0.f);
    addChild(_dimLayer);
    addChild(_contentLayer);
    return true;
}

void PopBaseLayer::setOriginPos(const Vec2& p)
{
    if (p == Vec2::ZERO) {
        _originPos = Vec2::ZERO;
        return;
    }
    const Size& size = _contentLayer->getContentSize();
    // With p (300, 200) and a 400 x 200 content layer the origin is (100, 100). The size is read
    // now, so a later resize leaves the origin as it is.
    _originPos = p - Vec2(size.width * 0.5f, size.height * 0.5f);
}

void PopBaseLayer::onEnter()
{
    Layer::onEnter();
    // onEnter runs again whenever the node is put back on the stage; the flag limits the opening
    // to the first time.
    if (_shown) return;
    _shown = true;
    showEffect();
}

void PopBaseLayer::showEffect()
{
    _contentLayer->setPosition(_originPos);
    _contentLayer->runAction(Spawn::create(EaseBackOut::create(ScaleTo::create(kEffectSeconds, 1.f)),
                                           EaseBackOut::create(MoveTo::create(kEffectSeconds, Vec2::ZERO)),
                                           nullptr));
    _dimLayer->runAction(FadeTo::create(kEffectSeconds, kDimOpacity));
}

void PopBaseLayer::dismissEffect()
{
    _dimLayer->runAction(FadeOut::create(kEffectSeconds));
    _contentLayer->runAction(Spawn::create(EaseBackIn::create(ScaleTo::create(kEffectSeconds, 0.f)),
                                           EaseBackIn::create(MoveTo::create(kEffectSeconds, _originPos)),
                                           nullptr));
}
