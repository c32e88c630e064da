#pragma once
// Questions to the host activity's class itself.

class CAndJava {
public:
    // The host's platform code; 0 when the host does not give one.
    static int cGetPlatformCode();
};
