#pragma once
// A screen that can take the device's back key.

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    // True when the key was handled (the walk over the screens stops there).
    virtual bool onBackKeyDown() { return false; }
};
