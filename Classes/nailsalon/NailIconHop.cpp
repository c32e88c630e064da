/*
 * Turns a list of icons into one timed chain on the runner: a first delay, then a callback that
 * moves the grid to its far end and gives each hopping icon its own delayed jump. The icon with
 * the longest wait also carries the scroll back.
 */
#include "nailsalon/NailIconHop.h"

#include "component/gridview/GridView.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

using namespace engine;

void NailIconHop::play(Node* runner, GridView* grid, const Vector<Node*>& icons, int firstHopping) const
{
    if (!runner || !grid) return;
    // The callback fires after play has returned, so it holds a copy of the settings instead of
    // this.
    const NailIconHop hop = *this;
    const int n = int(icons.size());
    // The grid is the runner's descendant, so it lives as long as this call can run.
    runner->runAction(Sequence::create(
        DelayTime::create(step), CallFunc::create([hop, grid, icons, n, firstHopping] {
            grid->setContentOffset(grid->getMaxOffset());
            for (int i = n - 1; i >= firstHopping && i >= 0; --i) {
                Vector<FiniteTimeAction*> steps;
                // With n = 8 and step 0.1, icon 7 waits 0.1 s, icon 6 0.2 s.
                steps.pushBack(DelayTime::create(float(n - i) * hop.step));
                steps.pushBack(JumpBy::create(hop.jumpSeconds, Vec2::ZERO, hop.jumpHeight, 1));
                if (hop.pauseAfterLastHop > 0.f) steps.pushBack(DelayTime::create(hop.pauseAfterLastHop));
                if (i == firstHopping) {
                    const float back = hop.scrollBackSeconds;
                    steps.pushBack(CallFunc::create([grid, back] { grid->scrollToLeftAndTop(back, true); }));
                }
                icons.at(size_t(i))->runAction(Sequence::create(steps));
            }
        }),
        nullptr));
}
