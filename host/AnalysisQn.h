#pragma once
#include <optional>
#include <string>

#include "engine/host/HostClass.h"

/// Analytics events handed to the host. Nothing happens without a host.
class AnalysisQn {
public:
    static constexpr const char* FirebaseClass = "qn.qnsdk.firebase.FirebaseQn";
    static constexpr const char* AdsManagerClass = "qn.qnsdk.AdsManager";
    static inline std::optional<engine::HostClass> firebaseQn;
    static inline std::optional<engine::HostClass> adsManager;

    static void Event(const std::string& ev);
    static void EventScore(const std::string& ev, long long score);
    /// The screen the player is on.
    static void EventAd(const std::string& screenName);
    /// Called right after every ad request.
    static void DisableEventAds();

    static void ResetForTests() {
        firebaseQn.reset();
        adsManager.reset();
    }
};
