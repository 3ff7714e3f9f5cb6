#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/host/HostObject.h"

namespace engine {
class Coroutine;
}

/// Asks players in the European Economic Area once whether their ads may be
/// personalised. Each time the component is enabled it checks the stored
/// location and answer; an unknown location is looked up by the host.
class ConsentAdmob : public engine::Component {
public:
    static constexpr const char* ConsentClass = "com.admob.eu.consent.AdMobEUConsent";
    static constexpr const char* AdsIdClass = "qn.qnsdk.ads.AdsId";
    static constexpr const char* isLocationInEeaStr = "isLocationInEeaStr";
    static constexpr const char* isShowNonPersonalizedAdRequestsStr =
        "mShowNonPersonalizedAdRequestsStr";
    /// Game seconds between two reads of the host's lookup.
    static constexpr float PollSeconds = 2.0f;

    static inline bool isLocationInEea = false;
    static inline bool isShowNonPersonalizedAdRequests = false;
    static inline std::optional<engine::HostObject> adMobEUConsent;
    static inline engine::Weak<ConsentAdmob> consentAdmob;

    void OnEnable() override;

    void setIsShowNonPersonalizedAdRequests(bool b);
    void setIsLocationInEea(bool b);

    static void ResetForTests() {
        isLocationInEea = false;
        isShowNonPersonalizedAdRequests = false;
        adMobEUConsent.reset();
        consentAdmob.reset();
    }

private:
    static engine::HostObject& Consent();
    static void ShowPanel();
    engine::Coroutine PollLocation();
};
