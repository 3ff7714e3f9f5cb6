#pragma once
#include <string>

#include "engine/core/Component.h"

/// Takes the host's text messages: interstitials that opened or could not be
/// shown, and rewards for watched videos. Sits on the bridge object kept
/// across scene loads, so a scene never misses an answer.
class AndroidRecMsg : public engine::Component {
public:
    static constexpr const char* AdmobFullOpened = "AdmobFullOpened";
    static constexpr const char* NotAdmobFull = "NotAdmobFull";
    static constexpr const char* AdmobReward = "AdmobReward";
    static constexpr const char* CorvidAdsReward = "CorvidAdsReward";
    static constexpr const char* ChartboostAdsReward = "ChartboostAdsReward";
    static constexpr const char* AdLoaded = "AdAdmobLoaded";
    static constexpr const char* NoAdLoaded = "NoAdmobAdLoaded";

    /// Registers with the host as the receiver of its messages.
    void OnEnable() override;
    void OnDisable() override;

    /// Acts on one host message; unknown messages are ignored.
    static void ReceiveFromAndroid(const std::string& str);

    /// Forgets the receivers of an earlier world (tests of a fresh process).
    static void ResetForTests();
};
