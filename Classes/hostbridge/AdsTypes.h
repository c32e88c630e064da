#pragma once
// Advert kinds and banner placements as the host knows them.

enum ADS_TYPE : int {
    kTypeBannerAds = 2720,
    kTypeInterstitialAds = 2722,
};

// A banner placement, passed to the host unchanged.
using LAYOUT_TYPE = int;
