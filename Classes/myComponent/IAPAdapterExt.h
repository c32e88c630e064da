#pragma once
// The adapter of the nail screens: each item is wrapped in an empty sprite of its size (the
// item centred at z 10, tag 30) and the selection frame lies under the item (z 0). A press
// can also be reported with the item and its 0-based position.

#include "myComponent/IAPAdapter.h"

#include <functional>

class IAPAdapterExt : public IAPAdapter {
public:
    static constexpr int kItemTag = 30;
    static constexpr int kItemZ = 10;

    static IAPAdapterExt* create(GridView* grid, const std::string& frameImage);
    IAPAdapterExt(GridView* grid, const std::string& frameImage);

    void itemDown(engine::Node* node) override;
    void itemView(engine::Node* node, long index) override;
    void itemRefresh(engine::Node* node, long index) override {}
    // Wraps the nodes (taking them from any former parent) and hands the wrappers to the grid.
    virtual void setData(engine::Vector<engine::Node*> nodes, const std::string& type);

    // Gets the wrapped item (null when it is not a sprite) and the cell's 0-based position
    // (-1 when it is not a cell).
    void setItemDownDelegate(std::function<void(engine::Sprite*, int)> delegate) { _itemDownDelegate = std::move(delegate); }
    // The remembered choice of the category; 1 when none is.
    long getChooseIndex(const std::string& type) const;
    // The cell (wrapper) with 1-based index; null out of range.
    engine::Node* getItem(long index) const;

private:
    std::function<void(engine::Sprite*, int)> _itemDownDelegate;
};
