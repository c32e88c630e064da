#pragma once
// An effect: what a tool's three sprites do in one phase of a touch (default, before, using,
// after, click). The tool manager makes a new effect by name for every phase it runs, calls
// execute once and drops it; anything that must outlive the call runs as actions on the tool.

#include "component/runtimetool/RuntimeObject.h"

class Tool;

class Effect : public RuntimeObject {
public:
    RUNTIME_CREATOR(Effect)

    // activeMode: the touch was handed to the latched active tool because it hit no tool.
    // The base only logs that it ran.
    virtual void execute(Tool* tool, bool activeMode);

protected:
    Effect() = default;
};

// Declares an effect class that only overrides execute (every effect of the game is one).
#define DECLARE_EFFECT(Name)                                                               \
    class Name : public Effect {                                                           \
    public:                                                                                \
        RUNTIME_CREATOR(Name)                                                              \
        void execute(Tool* tool, bool activeMode) override;                                \
                                                                                           \
    protected:                                                                             \
        Name() = default;                                                                  \
    }
