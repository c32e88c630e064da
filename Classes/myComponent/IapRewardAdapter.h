#pragma once
// The adapter of the make-up table and the wardrobe: the selection frame lies behind the
// cell's own picture (z -1).

#include "myComponent/IAPAdapter.h"

class IapRewardAdapter : public IAPAdapter {
public:
    static IapRewardAdapter* createR(GridView* grid, const std::string& frameImage);
    IapRewardAdapter(GridView* grid, const std::string& frameImage);

    void itemView(engine::Node* node, long index) override;
    void itemRefresh(engine::Node* node, long index) override {}
};
