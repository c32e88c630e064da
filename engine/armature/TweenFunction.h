#pragma once
// The easing curves a key frame names by number (twE): 0 linear, then in, out and in-out of
// sine (1-3), quad (4-6), cubic (7-9), quart (10-12), quint (13-15), expo (16-18),
// circ (19-21), elastic (22-24), back (25-27) and bounce (28-30). Unknown numbers are linear.

namespace engine {

class TweenFunction {
public:
    // Eased progress for t in [0, 1].
    static float ease(int type, float t);
};

} // namespace engine
