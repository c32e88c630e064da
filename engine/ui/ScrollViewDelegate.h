#pragma once
// Told by a ContainerScrollView of every change of its content offset (and zoom).

namespace engine {

class ContainerScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ContainerScrollView* view) {}
    virtual void scrollViewDidZoom(ContainerScrollView* view) {}
};

} // namespace engine
