#include "host/AnalysisQn.h"

#include "host/GameManager.h"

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
    if (GameManager::HostAbsent()) return;
    Firebase().CallStatic("event", {ev});
}

void AnalysisQn::EventScore(const std::string& ev, long long score) {
    if (GameManager::HostAbsent()) return;
    Firebase().CallStatic("eventScore", {ev, std::to_string(score)});
}

void AnalysisQn::EventAd(const std::string& screenName) {
    if (GameManager::HostAbsent()) return;
    AdsClass().CallStatic("setScreenName", {screenName});
}

void AnalysisQn::DisableEventAds() {
    if (GameManager::HostAbsent()) return;
    AdsClass().CallStatic("disableAnalysisAds");
}
