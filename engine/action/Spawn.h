#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/action/ActionList.h"
#include "engine/base/Vector.h"

#include <vector>

namespace engine {

// Runs actions at the same time; it lasts as long as the longest, and each shorter one ends
// at its own time.
class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b, nullptr): the list ends at the first null.
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest)
    {
        return create(collectUntilNull(first, rest...));
    }
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    bool init(const Vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

protected:
    Spawn() = default;

    enum class State { Waiting, Running, Finished };
    Vector<FiniteTimeAction*> _actions;
    std::vector<State> _states;
};

} // namespace engine
