/*
 * Passes each press, release and cancel to the base adapter first and then to one listener, so the
 * listener runs after the base handling. The frames and remembered choices are inherited
 * unchanged.
 */
#include "myComponent/IAPAdapterM.h"

#include "engine/scene/Sprite.h"

using namespace engine;

IAPAdapterM* IAPAdapterM::createM(GridView* grid, const std::string& frameImage)
{
    return createAdapter<IAPAdapterM>(grid, frameImage);
}

IAPAdapterM::IAPAdapterM(GridView* grid, const std::string& frameImage) : IAPAdapter(grid, frameImage) {}

void IAPAdapterM::itemView(Node* node, long index) { IAPAdapter::itemView(node, index); }

void IAPAdapterM::notify(Node* node, TouchEventType type)
{
    if (_touchListener) _touchListener(node, type);
}

void IAPAdapterM::itemDown(Node* node)
{
    IAPAdapter::itemDown(node);
    notify(node, DOWN);
}

void IAPAdapterM::itemUp(Node* node)
{
    IAPAdapter::itemUp(node);
    notify(node, UP);
}

void IAPAdapterM::itemCancel(Node* node)
{
    IAPAdapter::itemCancel(node);
    notify(node, CANCEL);
}

long IAPAdapterM::getIndexByNode(Node* node) const
{
    if (!node || _data.empty()) return -1;
    const long index = _data.getIndex(node);
    // The first cell, 0 in _data, becomes 1; a negative result is returned as -1, since adding 1
    // would turn it into 0.
    return index < 0 ? -1 : index + 1;
}
