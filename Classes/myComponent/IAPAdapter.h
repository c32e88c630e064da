#pragma once
// A grid adapter that marks the chosen item of the current category with a selection frame
// (a hidden child with tag 10 on every cell, shown on the chosen one) and remembers the
// 1-based choice of each category for as long as it lives. An empty frame image means no
// frames and no remembered choices.

#include "component/gridview/Adapter.h"

#include <map>
#include <string>

namespace engine {
class Sprite;
}

class IAPAdapter : public Adapter {
public:
    static constexpr int kFrameTag = 10;

    // Attached to the grid and autoreleased.
    static IAPAdapter* create(GridView* grid, const std::string& frameImage);
    IAPAdapter(GridView* grid, const std::string& frameImage);

    // The cells of a category: the old cells leave, the new ones are framed and join; a new
    // category remembers its first item.
    void setData(engine::Vector<engine::Node*> cells, const std::string& type);
    // Frames cell `index` (1-based) alone and remembers it, even out of range (then no cell
    // is framed).
    void setChoose(long index);
    // Frames the remembered choice of the current category, if any.
    void defaultChoose();
    const std::string& getType() const { return _type; }
    const std::string& getFrameImage() const { return _frameImage; }

    void itemDown(engine::Node* node) override;
    void itemUp(engine::Node* node) override;
    void itemCancel(engine::Node* node) override;
    void itemView(engine::Node* node, long index) override;
    void itemRefresh(engine::Node* node, long index) override {}

protected:
    // The hidden frame at the cell's centre, tagged; null (logged once) when the picture does
    // not load, and for cells that are absent or already framed.
    engine::Sprite* makeFrame(engine::Node* cell);
    // Shows the frame of the cell at 0-based `position` and hides every other one.
    void showFrameAt(long position);
    void rememberFirstChoice();

    std::string _frameImage;
    std::string _type;
    std::map<std::string, long> _choices;
    bool _frameMissingLogged = false;
};
