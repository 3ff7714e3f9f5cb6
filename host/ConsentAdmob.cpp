/*
 * Decides, each time it is enabled, whether the consent panel must open. Two stored flags drive
 * this, and a missing key is a state of its own, distinct from false: no location key starts the
 * host lookup that PollLocation waits for, and no answer key for a player in the area opens
 * ConsentUI. The panel's Yes and No come back through setIsShowNonPersonalizedAdRequests, which
 * tells the host and stores the answer, so later enables do not ask again.
 */
#include "host/ConsentAdmob.h"

#include "engine/coroutine/Coroutine.h"
#include "engine/host/HostClass.h"
#include "engine/storage/Storage.h"
#include "host/ConsentUI.h"
#include "host/HostPresence.h"
#include "host/LogsQn.h"

namespace {
bool LoadFlag(const char* key) {
    // A missing key reads as false, so callers need HasKey to tell "unset" from a stored "false".
    return engine::Storage::Prefs().GetString(key, "false") != "false";
}
void StoreFlag(const char* key, bool b) {
    engine::PrefsStore& prefs = engine::Storage::Prefs();
    prefs.SetString(key, b ? "true" : "false");
    prefs.Save();
}
const char* BoolText(bool b) {
    return b ? "True" : "False";
}
}  // namespace

engine::HostObject& ConsentAdmob::Consent() {
    if (!adMobEUConsent) adMobEUConsent.emplace(ConsentClass);
    return *adMobEUConsent;
}

void ConsentAdmob::ShowPanel() {
    if (auto* ui = ConsentUI::consentUI.get()) ui->ShowConsent(true, false);
}

void ConsentAdmob::OnEnable() {
    // Without a host nobody answers a lookup, and no ad is ever personalised.
    if (HostPresence::Absent()) return;
    // Set only past the host check; until then Yes and No in ConsentUI find no component and just
    // close the panel.
    consentAdmob = this;
    isLocationInEea = LoadFlag(isLocationInEeaStr);
    isShowNonPersonalizedAdRequests = LoadFlag(isShowNonPersonalizedAdRequestsStr);
    engine::PrefsStore& prefs = engine::Storage::Prefs();
    if (!isLocationInEea) {
        if (prefs.HasKey(isLocationInEeaStr)) {
            LogsQn::Log("No Location In Eea");
            return;
        }
        LogsQn::Log("No Where");
        // Starts the lookup before the polling, since PollLocation only reads the result.
        Consent().Call("checkConsentStatus");
        StartCoroutine(PollLocation());
        return;
    }
    LogsQn::Log("Location In Eea");
    if (!prefs.HasKey(isShowNonPersonalizedAdRequestsStr)) {
        LogsQn::Log("Location In Eea NO Set");
        setIsLocationInEea(true);
        ShowPanel();
    }
}

engine::Coroutine ConsentAdmob::PollLocation() {
    Consent();
    engine::HostClass consentClass(ConsentClass);
    // The first read comes at once, later ones 2 game seconds apart, until the host reports an
    // update.
    for (;;) {
        bool updated = consentClass.GetStaticBool("bConsentUpdated");
        LogsQn::Log(std::string("bConsentUpdated:") + BoolText(updated));
        if (updated) break;
        co_await engine::WaitForSeconds{PollSeconds};
    }
    isLocationInEea = consentClass.GetStaticBool("isLocationInEea");
    LogsQn::Log(std::string("isLocationInEea:") + BoolText(isLocationInEea));
    // Stored even when false, so the next enable finds the key and makes no new lookup.
    setIsLocationInEea(isLocationInEea);
    if (isLocationInEea && !engine::Storage::Prefs().HasKey(isShowNonPersonalizedAdRequestsStr)) {
        LogsQn::Log("ShowConsent");
        ShowPanel();
    }
}

void ConsentAdmob::setIsShowNonPersonalizedAdRequests(bool b) {
    Consent().Call(b ? "setConsentStatusNonP" : "setConsentStatusP");
    LogsQn::Log(std::string("setIsShowNonPersonalizedAdRequests:") + BoolText(b));
    isShowNonPersonalizedAdRequests = b;
    StoreFlag(isShowNonPersonalizedAdRequestsStr, b);
}

void ConsentAdmob::setIsLocationInEea(bool b) {
    StoreFlag(isLocationInEeaStr, b);
}
