/*
 * Builds a screen from three stacked child layers and ties it to the back key while it is on
 * stage. init has to succeed before nodes are added, since it creates the layers that the addTo
 * methods pass nodes to. Entering registers the screen with KeypadDispatchCenter and leaving
 * removes it; in between, onBackKeyDown hands the key to the stored function.
 */
#include "util/WBLayer.h"

#include "util/KeypadDispatchCenter.h"

using namespace engine;

WBLayer* WBLayer::create()
{
    auto* layer = new WBLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // Not yet autoreleased at this point, so a failed layer is deleted directly.
    delete layer;
    return nullptr;
}

WBLayer::~WBLayer() = default;

bool WBLayer::init()
{
    if (!Layer::init()) return false;
    _backFunc = nullptr;

    _bgLayer = Layer::create();
    _contentLayer = Layer::create();
    _uiLayer = Layer::create();
    Layer* layers[] = {_bgLayer, _contentLayer, _uiLayer};
    const int zOrders[] = {0, 50, 100};
    for (int i = 0; i < 3; ++i) {
        layers[i]->setPosition(Vec2(0.f, 0.f));
        addChild(layers[i], zOrders[i], 0);
    }
    return true;
}

void WBLayer::onEnter()
{
    // Registered before the children enter, so a parent is asked after what is added on it.
    KeypadDispatchCenter::getInstance()->addDelegate(this);
    Layer::onEnter();
}

void WBLayer::onExit()
{
    Layer::onExit();
    // Mirrors onEnter: the children leave first, then this screen stops being a delegate.
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
}

void WBLayer::addToBgLayer(Node* node, int z, int tag)
{
    // A null node, or a call before init has made the layers, is ignored.
    if (node && _bgLayer) _bgLayer->addChild(node, z, tag);
}

void WBLayer::addToContentLayer(Node* node, int z, int tag)
{
    if (node && _contentLayer) _contentLayer->addChild(node, z, tag);
}

void WBLayer::addToUILayer(Node* node, int z, int tag)
{
    if (node && _uiLayer) _uiLayer->addChild(node, z, tag);
}

bool WBLayer::onBackKeyDown()
{
    return _backFunc ? _backFunc() : false;
}

void WBLayer::setBackFunc(std::function<bool()> fn)
{
    _backFunc = std::move(fn);
}

bool WBLayer::isNodeVisiable(Node* node) const
{
    for (Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}
