#pragma once
// Several animations of one armature played one after another: each next name starts when the
// one now playing reports its completion. The chain lets go of the armature's movement events
// as soon as its last animation starts.

#include <functional>
#include <map>
#include <string>
#include <vector>

class AnimationChain {
public:
    // Movement event types of the armature's animation.
    static constexpr int kStart = 0;
    static constexpr int kComplete = 1;
    static constexpr int kLoopComplete = 2;

    static constexpr const char* kEndMarker = "SequenceEnd";

    // The names of a chain written as a list ending with "SequenceEnd" (the names after the
    // marker, or after a null, are not part of it).
    template <typename... Rest>
    static std::vector<std::string> namesUntilEnd(const char* first, Rest... rest)
    {
        std::vector<std::string> names;
        bool ended = false;
        auto add = [&](const char* name) {
            if (!name || std::string(name) == kEndMarker) ended = true;
            if (!ended) names.emplace_back(name);
        };
        add(first);
        (add(rest), ...);
        return names;
    }

    using PlayFn = std::function<void(const std::string&)>;
    using DetachFn = std::function<void()>;

    // Replaces any chain running; plays the first name at once. `detach` removes the movement
    // callback from the armature. An empty list does nothing.
    void start(std::vector<std::string> names, PlayFn play, DetachFn detach);
    // The armature's movement callback.
    void onMovementEvent(int type, const std::string& movement);

    bool isRunning() const { return !_current.empty(); }
    const std::string& current() const { return _current; }

private:
    std::vector<std::string> _pending;
    std::string _current;
    PlayFn _play;
    DetachFn _detach;
};
