#pragma once

namespace content::scenes {

/// The scene name of the ad test bench.
constexpr const char* kAdsTestScene = "AdsTest";

/// The ad test bench: an interstitial button and a rewarded-video button
/// over the host bridge, with a log of what the host answered.
void BuildAdsTestScene();

}  // namespace content::scenes
