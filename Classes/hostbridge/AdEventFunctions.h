#pragma once
// The event functions both advert fronts offer, empty until someone sets them.

#include <functional>
#include <string>

struct AdEventFunctions {
    std::function<void()> onLoaded;
    std::function<void(std::string)> onLoadFailed;
    std::function<void()> onClicked;
    std::function<void()> onExpanded;
    std::function<void()> onCollapsed;
};
