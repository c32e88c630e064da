#pragma once
// The frame adapter that also reports every press, release and cancel to a listener.

#include "myComponent/IAPAdapter.h"

#include <functional>

class IAPAdapterM : public IAPAdapter {
public:
    enum TouchEventType { DOWN = 0, UP = 1, CANCEL = 2 };

    static IAPAdapterM* createM(GridView* grid, const std::string& frameImage);
    IAPAdapterM(GridView* grid, const std::string& frameImage);

    void itemView(engine::Node* node, long index) override;
    void itemRefresh(engine::Node* node, long index) override {}
    void itemDown(engine::Node* node) override;
    void itemUp(engine::Node* node) override;
    void itemCancel(engine::Node* node) override;

    // Called after the press feedback; empty by default.
    void setTouchListener(std::function<void(engine::Node*, TouchEventType)> listener) { _touchListener = std::move(listener); }
    // The node's 1-based position among the cells; -1 for null or a stranger.
    long getIndexByNode(engine::Node* node) const;

private:
    void notify(engine::Node* node, TouchEventType type);

    std::function<void(engine::Node*, TouchEventType)> _touchListener;
};
