#pragma once
// Helpers shared by the actions that own a list of child actions (Sequence, Spawn).

#include "engine/action/FiniteTimeAction.h"
#include "engine/base/Vector.h"

namespace engine {

// create(a, b, c, nullptr) style lists end at the first null.
template <typename... Rest>
Vector<FiniteTimeAction*> collectUntilNull(FiniteTimeAction* first, Rest... rest)
{
    Vector<FiniteTimeAction*> actions;
    bool ended = false;
    auto add = [&](FiniteTimeAction* action) {
        if (!action) ended = true;
        if (!ended) actions.pushBack(action);
    };
    add(first);
    (add(rest), ...);
    return actions;
}

// Clones of every child, in order; false when one cannot be cloned.
inline bool cloneEach(const Vector<FiniteTimeAction*>& actions, Vector<FiniteTimeAction*>& copies)
{
    for (FiniteTimeAction* action : actions) {
        FiniteTimeAction* copy = action->clone();
        if (!copy) return false;
        copies.pushBack(copy);
    }
    return true;
}

// Reverses of every child, in the given or backward order; false when one has no reverse.
inline bool reverseEach(const Vector<FiniteTimeAction*>& actions, bool backward,
                        Vector<FiniteTimeAction*>& reversed)
{
    const size_t count = actions.size();
    for (size_t n = 0; n < count; ++n) {
        FiniteTimeAction* back = actions.at(backward ? count - 1 - n : n)->reverse();
        if (!back) return false;
        reversed.pushBack(back);
    }
    return true;
}

} // namespace engine
