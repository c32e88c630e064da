#pragma once
// The cells of a GridView: the adapter holds them in order, decorates each one as it joins
// the grid (itemView) and when the grid is refreshed (itemRefresh), and gives the pressed
// cell its feedback (opacity 150 while pressed). Indexes passed to the hooks are 1-based.
//
// The constructor attaches the adapter to its grid, which retains it; the adapter does not
// retain the grid, and forgets it when the grid goes.

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

#include <new>
#include <utility>

class GridView;

class Adapter : public engine::Ref {
public:
    // An adapter with no decoration of its own, attached to the grid; autoreleased.
    static Adapter* create(GridView* grid);
    explicit Adapter(GridView* grid);
    ~Adapter() override;

    // The old cells leave the grid; each new one gets itemView and then joins the grid.
    virtual void setDatas(engine::Vector<engine::Node*> nodes);
    virtual void addDatas(engine::Vector<engine::Node*> nodes);
    virtual void addData(engine::Node* node);
    // itemRefresh for every cell.
    virtual void refresh();
    virtual long getCount() const { return long(_data.size()); }
    virtual bool isEmpty() const { return _data.empty(); }
    virtual void itemDown(engine::Node* node);
    virtual void itemUp(engine::Node* node);
    virtual void itemCancel(engine::Node* node);
    virtual void itemView(engine::Node* node, long index) {}
    virtual void itemRefresh(engine::Node* node, long index) {}

    GridView* getGrid() const { return _grid; }
    const engine::Vector<engine::Node*>& getDatas() const { return _data; }
    // Called by a grid that is going away.
    void detachGrid(GridView* grid);

protected:
    GridView* _grid = nullptr; // not retained
    engine::Vector<engine::Node*> _data;
};

// The body of every adapter's create: made (which attaches it to its grid) and autoreleased.
template <typename T, typename... Args>
T* createAdapter(Args&&... args)
{
    auto* adapter = new (std::nothrow) T(std::forward<Args>(args)...);
    if (adapter) adapter->autorelease();
    return adapter;
}
