#pragma once
// The native-banner advert's front; every call forwards to its host bridge.

#include "hostbridge/AdsTypes.h"

class QVTNativeAds {
public:
    static QVTNativeAds* getInstance();

    void preload();
    void show();
    void setAutoShow(bool autoShow);
    bool isAutoShow();
    void setVisible(bool visible);
    void remove();
    void setDebugMode(bool debug);
    void setLayout(LAYOUT_TYPE layout);

private:
    QVTNativeAds() = default;
};
