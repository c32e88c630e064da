#pragma once
// The hop the nail salon's item grids greet a new category with: the grid jumps to its far
// end, the icons from the last down to `firstHopping` (0-based) each jump once in place, one
// after another, and after the last hop the grid scrolls back to its start.

#include "engine/base/Vector.h"

class GridView;

namespace engine {
class Node;
}

struct NailIconHop {
    // The grid's jump waits this long; every icon then waits one more step than the one after it.
    float step = 0.1f;
    float jumpSeconds = 0.15f;
    float jumpHeight = 40.f;
    // Between the last hop's landing and the scroll back.
    float pauseAfterLastHop = 0.f;
    float scrollBackSeconds = 0.3f;

    // Runs on `runner` (the hop dies with its actions); with firstHopping >= the icon count
    // nothing hops and the grid stays at its far end.
    void play(engine::Node* runner, GridView* grid, const engine::Vector<engine::Node*>& icons,
              int firstHopping) const;
};
