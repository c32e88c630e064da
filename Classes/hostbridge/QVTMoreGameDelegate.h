#pragma once
// What a more-games listener hears; every handler does nothing by default.

class QVTMoreGameDelegate {
public:
    virtual ~QVTMoreGameDelegate() = default;
    virtual void downloadImagesFinished() {}
    virtual void moreGameDidAppear() {}
    virtual void moreGameDidDisappear() {}
};
