#pragma once

/// What decides whether coming back to the game from another app may show an
/// interstitial. Every host screen the player opens from a button clears
/// bShowAdsFromResume first, so returning from it shows nothing.
class AdsFromResume {
public:
    /// The next return from the background may show an interstitial.
    static inline bool bShowAdsFromResume = true;
    /// The app went to the background.
    static inline bool bLeft = false;
    /// Real-time seconds at the last ad request or resume interstitial.
    static inline float preTime = 0;

    /// Back to the values of a fresh process (tests).
    static void ResetForTests() {
        bShowAdsFromResume = true;
        bLeft = false;
        preTime = 0;
    }
};
