/*
 * Keeps an ordered list of nodes and hands each one to the carousel after decorating it. setDatas
 * takes the old nodes out of the carousel, then goes through addDatas to addData, where a node is
 * stored, given to itemView and passed on. The carousel link can become null, and the list then
 * keeps working on its own.
 */
#include "myComponent/CircularAdapter.h"

#include "myComponent/CircularScrollView.h"

#include "component/gridview/Adapter.h"

#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
const char* kSelectFrame = "content/select_state.png";
// Categories whose items carry no selection frame.
bool framed(const std::string& category)
{
    return category != "deco2" && category != "pendant" && category != "chain";
}
} // namespace

CircularAdapter* CircularAdapter::create(CircularScrollView* carousel)
{
    return createAdapter<CircularAdapter>(carousel);
}

CircularAdapter::CircularAdapter(CircularScrollView* carousel) : _carousel(carousel)
{
    if (_carousel) _carousel->setAdapter(this);
}

CircularAdapter::~CircularAdapter() = default;

void CircularAdapter::detachCarousel(CircularScrollView* carousel)
{
    if (_carousel == carousel) _carousel = nullptr;
}

void CircularAdapter::setDatas(Vector<Node*> nodes)
{
    if (_carousel) {
        for (Node* old : _data) _carousel->removeItem(old);
    }
    _data.clear();
    addDatas(nodes);
}

void CircularAdapter::addDatas(Vector<Node*> nodes)
{
    for (Node* node : nodes) addData(node);
}

void CircularAdapter::addData(Node* node)
{
    if (!node) return;
    _data.pushBack(node);
    // The node is already stored, so the size is its 1-based index: the first node gets 1.
    itemView(node, long(_data.size()));
    if (_carousel) _carousel->addItem(node);
}

void CircularAdapter::refresh()
{
    long index = 0;
    for (Node* node : _data) itemRefresh(node, ++index);
}

// The category is read here as each node is added, so setType has to come before the data. The tag
// test keeps a cell from getting a second frame.
void CircularAdapter::itemView(Node* cell, long)
{
    if (!cell || !framed(_category) || cell->getChildByTag(kSelectFrameTag)) return;
    Sprite* frame = Sprite::create(kSelectFrame);
    if (!frame) return; // the sprite loader has logged the missing picture
    const Size& size = cell->getContentSize();
    frame->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    frame->setVisible(false);
    cell->addChild(frame, 1, kSelectFrameTag);
}
