/*
 * Keeps one selection frame per cell and switches visibility instead of moving a single frame
 * about. itemView() adds the frame hidden, setChoose() shows one and stores the choice under the
 * current category, and defaultChoose() shows the stored one again. Since new frames start hidden,
 * one of these two must follow setData() for a frame to appear.
 */
#include "myComponent/IAPAdapter.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
const char* kTag = "IAPAdapter";
} // namespace

IAPAdapter* IAPAdapter::create(GridView* grid, const std::string& frameImage)
{
    return createAdapter<IAPAdapter>(grid, frameImage);
}

IAPAdapter::IAPAdapter(GridView* grid, const std::string& frameImage) : Adapter(grid), _frameImage(frameImage) {}

void IAPAdapter::setData(Vector<Node*> cells, const std::string& type)
{
    // The choices are looked up by _type, so it must be set before rememberFirstChoice() runs.
    _type = type;
    setDatas(std::move(cells));
    rememberFirstChoice();
}

void IAPAdapter::rememberFirstChoice()
{
    // An existing entry is left alone, so a category shown again keeps its earlier choice.
    if (!_frameImage.empty() && _choices.find(_type) == _choices.end()) _choices[_type] = 1;
}

void IAPAdapter::showFrameAt(long position)
{
    // Absent cells still count, which keeps p equal to the cell's place in _data. A position of
    // -1, from index 0, matches no cell and hides all frames.
    long p = 0;
    for (Node* cell : _data) {
        if (Node* frame = cell ? cell->getChildByTag(kFrameTag) : nullptr) frame->setVisible(p == position);
        ++p;
    }
}

void IAPAdapter::setChoose(long index)
{
    if (_frameImage.empty()) return;
    showFrameAt(index - 1);
    _choices[_type] = index;
}

void IAPAdapter::defaultChoose()
{
    auto it = _choices.find(_type);
    // A choice out of range (the category shrank, or it was stored so) frames no cell.
    if (it != _choices.end()) showFrameAt(it->second - 1);
}

void IAPAdapter::itemDown(Node* node) { Adapter::itemDown(node); }
void IAPAdapter::itemUp(Node* node) { Adapter::itemUp(node); }
void IAPAdapter::itemCancel(Node* node) { Adapter::itemCancel(node); }

Sprite* IAPAdapter::makeFrame(Node* cell)
{
    // The tag check keeps a cell that is viewed again from getting a second frame.
    if (!cell || _frameImage.empty() || cell->getChildByTag(kFrameTag)) return nullptr;
    Sprite* frame = Sprite::create(_frameImage);
    if (!frame) {
        if (!_frameMissingLogged) {
            LOGW(kTag, "IAPAdapter: selection frame %s did not load; cells are shown without it",
                 _frameImage.c_str());
            _frameMissingLogged = true;
        }
        return nullptr;
    }
    const Size& size = cell->getContentSize();
    frame->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
    frame->setTag(kFrameTag);
    frame->setVisible(false);
    return frame;
}

void IAPAdapter::itemView(Node* node, long)
{
    if (Sprite* frame = makeFrame(node)) node->addChild(frame);
}
