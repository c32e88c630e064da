#include "myComponent/IAPAdapterExt.h"

#include "engine/scene/Sprite.h"

using namespace engine;

IAPAdapterExt* IAPAdapterExt::create(GridView* grid, const std::string& frameImage)
{
    return createAdapter<IAPAdapterExt>(grid, frameImage);
}

IAPAdapterExt::IAPAdapterExt(GridView* grid, const std::string& frameImage) : IAPAdapter(grid, frameImage) {}

void IAPAdapterExt::setData(Vector<Node*> nodes, const std::string& type)
{
    _type = type;
    Vector<Node*> wrappers;
    for (Node* node : nodes) {
        if (!node) continue;
        const Size size = node->getContentSize();
        Sprite* wrapper = Sprite::create();
        wrapper->setContentSize(size);
        // The wrapper draws nothing itself: its press feedback must reach the item.
        wrapper->setCascadeOpacityEnabled(true);
        // Moved, not torn down: the item keeps its actions and listeners.
        node->removeFromParentAndCleanup(false);
        node->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
        wrapper->addChild(node, kItemZ, kItemTag);
        wrappers.pushBack(wrapper);
    }
    setDatas(std::move(wrappers));
    rememberFirstChoice();
}

void IAPAdapterExt::itemView(Node* node, long)
{
    if (Sprite* frame = makeFrame(node)) node->addChild(frame, 0, kFrameTag);
}

void IAPAdapterExt::itemDown(Node* node)
{
    IAPAdapter::itemDown(node);
    if (!_itemDownDelegate || !node) return;
    // The wrapped item may be any node; only a sprite is passed on.
    auto* item = dynamic_cast<Sprite*>(node->getChildByTag(kItemTag));
    _itemDownDelegate(item, int(_data.getIndex(node)));
}

long IAPAdapterExt::getChooseIndex(const std::string& type) const
{
    auto it = _choices.find(type);
    return it == _choices.end() ? 1 : it->second;
}

Node* IAPAdapterExt::getItem(long index) const
{
    if (index < 1 || index > long(_data.size())) return nullptr;
    return _data.at(size_t(index - 1));
}
