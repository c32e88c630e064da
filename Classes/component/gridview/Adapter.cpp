/*
 * Keeps the ordered list of cells and passes each one on to the grid after the itemView hook has
 * decorated it. Cells enter the list before their hook runs, so getCount already includes them
 * there. Without a grid the list and hooks still work, and the adding and removing of grid
 * children is skipped.
 */
#include "component/gridview/Adapter.h"

#include "component/gridview/GridView.h"

using namespace engine;

namespace {
constexpr uint8_t kPressedOpacity = 150;
constexpr uint8_t kReleasedOpacity = 255;
} // namespace

Adapter* Adapter::create(GridView* grid)
{
    return createAdapter<Adapter>(grid);
}

Adapter::Adapter(GridView* grid) : _grid(grid)
{
    if (_grid) _grid->setAdapter(this);
}

Adapter::~Adapter() = default;

void Adapter::detachGrid(GridView* grid)
{
    // The check keeps a grid that is not the current one from cutting the link to the current one.
    if (_grid == grid) _grid = nullptr;
}

void Adapter::setDatas(Vector<Node*> nodes)
{
    if (_grid) {
        for (Node* old : _data) _grid->removeItem(old);
    }
    // The by-value argument holds its own references, so a cell that is in both the old and the
    // new list survives this clear.
    _data.clear();
    for (Node* node : nodes) _data.pushBack(node);
    long index = 0;
    for (Node* node : nodes) {
        itemView(node, ++index);
        if (_grid) _grid->addGridChild(node);
    }
}

void Adapter::addDatas(Vector<Node*> nodes)
{
    const long first = long(_data.size());
    for (Node* node : nodes) _data.pushBack(node);
    // Numbering goes on from the cells already held: with three present, the first new one gets
    // index 4.
    long index = first;
    for (Node* node : nodes) {
        itemView(node, ++index);
        if (_grid) _grid->addGridChild(node);
    }
}

void Adapter::addData(Node* node)
{
    if (!node) return;
    _data.pushBack(node);
    itemView(node, long(_data.size()));
    if (_grid) _grid->addGridChild(node);
}

void Adapter::refresh()
{
    long index = 0;
    for (Node* node : _data) itemRefresh(node, ++index);
}

void Adapter::itemDown(Node* node)
{
    if (node) node->setOpacity(kPressedOpacity);
}

void Adapter::itemUp(Node* node)
{
    if (node) node->setOpacity(kReleasedOpacity);
}

void Adapter::itemCancel(Node* node)
{
    if (node) node->setOpacity(kReleasedOpacity);
}
