/*
 * Turns the pause and resume callbacks into at most one interstitial per return, steered by static
 * flags shared with Ads and AdsManager.
 */
#include "host/AdsFromResume.h"

#include "engine/time/Time.h"
#include "host/Ads.h"
#include "host/AdsManager.h"
#include "host/LogsQn.h"

void AdsFromResume::OnApplicationPause(bool paused) {
    if (paused) {
        bLeft = true;
        LogsQn::Log("OnApplicationPause:True");
        return;
    }
    if (Ads::bAdShowing && bLeft) {
        // Back from the game's own ad: the next return may show one.
        Ads::bAdShowing = false;
        bLeft = false;
        bShowAdsFromResume = true;
        return;
    }
    bLeft = false;
    Ads::bAdShowing = false;
    if (Ads::ads) {
        const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
        // With preTime at 10, a return at 11.5 shows nothing but re-arms the flag, so a return at
        // 12 may show one.
        if (now - preTime >= ResumeGap && bShowAdsFromResume) {
            preTime = now;
            AdsManager::ShowFullAds(nullptr, false);
        } else {
            bShowAdsFromResume = true;
        }
    }
    LogsQn::Log("OnApplicationPause:False");
}
