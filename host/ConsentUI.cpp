/*
 * Shows the consent panel and hands the player's choice to ConsentAdmob. The panel, its close
 * button and ConsentAdmob are weak references checked before use, so a missing one skips its own
 * step and the rest still runs.
 */
#include "host/ConsentUI.h"

#include "engine/host/HostClass.h"
#include "host/Ads.h"
#include "host/ConsentAdmob.h"
#include "host/NativeCall.h"

void ConsentUI::Awake() {
    // Set before any consent check can run, whichever starts first.
    consentUI = this;
}

void ConsentUI::Start() {
    consentUI = this;
}

void ConsentUI::ShowConsent(bool bShow, bool bShowClose) {
    if (!bShow) {
        if (auto* panel = consentObj.get()) panel->SetActive(false);
        return;
    }
    if (auto* panel = consentObj.get()) panel->SetActive(true);
    // ConsentAdmob passes false here, which hides the close button while its question is open.
    if (auto* close = closeObj.get()) close->SetActive(bShowClose);
}

void ConsentUI::ConsentYes() {
    // The flag means non-personalised, so Yes passes false.
    if (auto* c = ConsentAdmob::consentAdmob.get()) c->setIsShowNonPersonalizedAdRequests(false);
    ShowConsent(false, false);
}

void ConsentUI::ConsentNo() {
    if (auto* c = ConsentAdmob::consentAdmob.get()) c->setIsShowNonPersonalizedAdRequests(true);
    ShowConsent(false, false);
}

void ConsentUI::ConsentAbout() {
    NativeCall::OpenURL(
        engine::HostClass(ConsentAdmob::AdsIdClass).GetStaticString("privacyPolicyUrl"));
}

void ConsentUI::ConsentClose() {
    ShowConsent(false, false);
}
