#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/action/ActionList.h"
#include "engine/base/Vector.h"

namespace engine {

// Runs actions one after another; each starts (reading its node) when the one before ends.
// Instant actions fire in the frame their moment is reached, several in one frame if due.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, nullptr): the list ends at the first null.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest)
    {
        return create(collectUntilNull(first, rest...));
    }
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    bool init(const Vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

protected:
    Sequence() = default;

    Vector<FiniteTimeAction*> _actions;
    std::vector<double> _starts; // start time of each action within the sequence
    size_t _current = 0;
    bool _currentStarted = false;
};

} // namespace engine
