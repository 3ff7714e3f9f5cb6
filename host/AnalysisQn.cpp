/*
 * Sends events, scores and screen names as static calls on two host classes. Each call returns at
 * once without a host; otherwise the wrapper for its class is built on first use and kept in a
 * static optional until ResetForTests.
 */
#include "host/AnalysisQn.h"

#include "host/HostPresence.h"

namespace {
engine::HostClass& Firebase() {
    if (!AnalysisQn::firebaseQn) AnalysisQn::firebaseQn.emplace(AnalysisQn::FirebaseClass);
    return *AnalysisQn::firebaseQn;
}
engine::HostClass& AdsClass() {
    if (!AnalysisQn::adsManager) AnalysisQn::adsManager.emplace(AnalysisQn::AdsManagerClass);
    return *AnalysisQn::adsManager;
}
}  // namespace

void AnalysisQn::Event(const std::string& ev) {
    if (HostPresence::Absent()) return;
    Firebase().CallStatic("event", {ev});
}

void AnalysisQn::EventScore(const std::string& ev, long long score) {
    if (HostPresence::Absent()) return;
    // The score crosses to the host as decimal text: 1500 is sent as "1500".
    Firebase().CallStatic("eventScore", {ev, std::to_string(score)});
}

void AnalysisQn::EventAd(const std::string& screenName) {
    if (HostPresence::Absent()) return;
    AdsClass().CallStatic("setScreenName", {screenName});
}

void AnalysisQn::DisableEventAds() {
    if (HostPresence::Absent()) return;
    AdsClass().CallStatic("disableAnalysisAds");
}
