#pragma once
#include "engine/core/Component.h"

/// Shows an interstitial when the player comes back to the game from another
/// app, unless the game left for its own ad or host screen. Every host screen
/// the player opens from a button clears bShowAdsFromResume first, so
/// returning from it shows nothing.
class AdsFromResume : public engine::Component {
public:
    /// The next return from the background may show an interstitial.
    static inline bool bShowAdsFromResume = true;
    /// The app went to the background.
    static inline bool bLeft = false;
    /// Real-time seconds at the last ad request or resume interstitial.
    static inline float preTime = 0;
    /// Real seconds that must pass after an ad before a return shows another.
    static constexpr float ResumeGap = 2.0f;

    void OnApplicationPause(bool paused) override;

    /// Back to the values of a fresh process (tests).
    static void ResetForTests() {
        bShowAdsFromResume = true;
        bLeft = false;
        preTime = 0;
    }
};
