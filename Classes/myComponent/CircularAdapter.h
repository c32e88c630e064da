#pragma once
// The items of a CircularScrollView: the adapter holds them in order and decorates each one as
// it joins the carousel (a hidden selection frame, tag 10, except for the categories "deco2",
// "pendant" and "chain"). It gives no press feedback. Indexes passed to the hooks are 1-based.
//
// The constructor attaches the adapter to its carousel, which retains it; the adapter does
// not retain the carousel, and forgets it when the carousel goes.

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

#include <string>

class CircularScrollView;

class CircularAdapter : public engine::Ref {
public:
    static constexpr int kSelectFrameTag = 10;

    // Attached to the carousel; autoreleased.
    static CircularAdapter* create(CircularScrollView* carousel);
    explicit CircularAdapter(CircularScrollView* carousel);
    ~CircularAdapter() override;

    // The old items leave the carousel; each new one gets itemView and then joins it.
    virtual void setDatas(engine::Vector<engine::Node*> nodes);
    virtual void addDatas(engine::Vector<engine::Node*> nodes);
    virtual void addData(engine::Node* node);
    // itemRefresh for every item.
    virtual void refresh();
    virtual long getCount() const { return long(_data.size()); }
    virtual bool isEmpty() const { return _data.empty(); }
    virtual void itemDown(engine::Node*) {}
    virtual void itemUp(engine::Node*) {}
    virtual void itemCancel(engine::Node*) {}
    virtual void itemView(engine::Node* cell, long index);
    virtual void itemRefresh(engine::Node*, long) {}
    virtual const std::string& getType() const { return _category; }
    virtual void setType(const std::string& category) { _category = category; }

    CircularScrollView* getCarousel() const { return _carousel; }
    const engine::Vector<engine::Node*>& getDatas() const { return _data; }
    // Called by a carousel that is going away.
    void detachCarousel(CircularScrollView* carousel);

protected:
    CircularScrollView* _carousel = nullptr; // not retained
    engine::Vector<engine::Node*> _data;
    std::string _category;
};
