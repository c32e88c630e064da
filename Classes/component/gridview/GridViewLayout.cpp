// The grid's layout (cells in rows and columns, the content size and the scroll bounds) and
// its clipped drawing.
#include "component/gridview/GridView.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>

using namespace engine;

namespace {
const char* kTag = "GridView";
} // namespace

// --- Layout ---------------------------------------------------------------------------------

void GridView::countRowAndCol()
{
    // Division rounded up: 7 cells in 3 rows need (7 + 2) / 3 = 3 columns. With no cells the
    // result is 0, and the loops over rows and columns then do nothing.
    const int count = int(_cells.size());
    if (_direction == HORIZONTAL) {
        _cols = (count + _rows - 1) / _rows;
    } else {
        _rows = (count + _cols - 1) / _cols;
    }
}

namespace {
// The cell at (row, column) in grid order, or null past the last cell.
Node* cellAt(const Vector<Node*>& cells, bool horizontal, int rows, int cols, int r, int c)
{
    // Horizontal grids fill column by column, vertical ones row by row. With 3 rows, index 4 is
    // row 1 of column 1; with 3 columns, it is column 1 of row 1, both counted from 0.
    const int index = horizontal ? c * rows + r : r * cols + c;
    return index < int(cells.size()) ? cells.at(size_t(index)) : nullptr;
}
} // namespace

float GridView::getTotalWidth() const
{
    // One space fewer than there are columns; the max keeps an empty grid from counting a negative
    // one. Each column then adds its widest cell.
    float total = _marginLeft + _marginRight + _hSpace * float(std::max(0, _cols - 1));
    for (int c = 0; c < _cols; ++c) {
        float widest = 0.f;
        for (int r = 0; r < _rows; ++r) {
            if (Node* cell = cellAt(_cells, _direction == HORIZONTAL, _rows, _cols, r, c)) {
                widest = std::max(widest, cell->getContentSize().width);
            }
        }
        total += widest;
    }
    return total;
}

float GridView::getTotalHeight() const
{
    float total = _marginTop + _marginBottom + _vSpace * float(std::max(0, _rows - 1));
    for (int r = 0; r < _rows; ++r) {
        float tallest = 0.f;
        for (int c = 0; c < _cols; ++c) {
            if (Node* cell = cellAt(_cells, _direction == HORIZONTAL, _rows, _cols, r, c)) {
                tallest = std::max(tallest, cell->getContentSize().height);
            }
        }
        total += tallest;
    }
    return total;
}

// The order matters: the totals need the row and column counts, and the cell placement reads the
// container height set here. The container itself is not moved.
void GridView::doLayout()
{
    _layoutDirty = false;
    countRowAndCol();
    // Never smaller than the view, so the bounds cannot cross. Content that fits makes them equal,
    // and a pull either way then springs back.
    const Size content(std::max(getTotalWidth(), _viewSize.width), std::max(getTotalHeight(), _viewSize.height));
    _container->setContentSize(content);
    if (_direction == HORIZONTAL) {
        _upperBound = 0.f;
        // Moving left shows later columns: a view 300 wide with content 1000 wide runs from 0 down
        // to -700.
        _lowerBound = _viewSize.width - content.width;
    } else {
        // Moving up shows later rows: a view 300 high with content 1000 high runs from 300 at the
        // top to 1000 at the end.
        _upperBound = content.height;
        _lowerBound = _viewSize.height;
    }
    updateAllItemsPosition();
}

void GridView::updateAllItemsPosition()
{
    if (_direction == HORIZONTAL) {
        horizontalLayout();
    } else {
        verticalLayout();
    }
}

namespace {
// Takes the cell's top left corner and sets its centre: left 10, top 300 and a size of 80 by 60
// give (50, 270). With the centre as anchor, scaling a cell keeps it in place.
void placeCell(Node* cell, float left, float top)
{
    const Size& size = cell->getContentSize();
    cell->setIgnoreAnchorPointForPosition(false);
    cell->setAnchorPoint(Vec2(0.5f, 0.5f));
    cell->setPosition(Vec2(left + size.width / 2.f, top - size.height / 2.f));
}
} // namespace

void GridView::horizontalLayout()
{
    float x = _marginLeft;
    for (int c = 0; c < _cols; ++c) {
        // The y axis points up, so each column starts at the container's top and works down.
        float y = _container->getContentSize().height - _marginTop;
        float widest = 0.f;
        for (int r = 0; r < _rows; ++r) {
            Node* cell = cellAt(_cells, true, _rows, _cols, r, c);
            // Only the last column can be short; the cells past the end are skipped.
            if (!cell) continue;
            placeCell(cell, x, y);
            LOGD(kTag, "x = %f,y = %f", cell->getPositionX(), cell->getPositionY());
            const Size& size = cell->getContentSize();
            y -= size.height + _vSpace;
            widest = std::max(widest, size.width);
        }
        // Every column is as wide as its widest cell, so a narrow cell leaves room beside it
        // rather than pulling the next column in.
        x += widest + _hSpace;
    }
}

// The counterpart by rows: x restarts at the left margin, cells follow one another by their own
// widths, and the tallest cell sets the drop to the next row.
void GridView::verticalLayout()
{
    float y = _container->getContentSize().height - _marginTop;
    for (int r = 0; r < _rows; ++r) {
        float x = _marginLeft;
        float tallest = 0.f;
        for (int c = 0; c < _cols; ++c) {
            Node* cell = cellAt(_cells, false, _rows, _cols, r, c);
            if (!cell) continue;
            placeCell(cell, x, y);
            const Size& size = cell->getContentSize();
            x += size.width + _hSpace;
            tallest = std::max(tallest, size.height);
        }
        y -= tallest + _vSpace;
    }
}

// --- Drawing --------------------------------------------------------------------------------

void GridView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    // Done before the clip and the children are drawn, so the cells appear at their new places in
    // this very frame. A hidden grid returns above and stays dirty until it is shown or its bounds
    // are asked for.
    if (_layoutDirty) doLayout();
    if (!renderer) {
        Layer::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The renderer's scissor stack clips to the overlap with an enclosing clip (nothing at all
    // when they do not overlap) and restores the enclosing clip afterwards.
    renderer->pushScissor(_globalZOrder, getViewRect());
    Layer::visit(renderer, parentTransform, parentFlags);
    renderer->popScissor(_globalZOrder);
}
