#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// The advertising-consent panel: personalised or non-personalised ads, and
/// the privacy page. Its buttons call the operations below.
class ConsentUI : public engine::Component {
public:
    static inline engine::Weak<ConsentUI> consentUI;
    /// The panel and its close button, set by the scene.
    engine::Weak<engine::GameObject> consentObj;
    engine::Weak<engine::GameObject> closeObj;

    void Awake() override;
    void Start() override;

    void ShowConsent(bool bShow, bool bShowClose);
    /// Personalised ads.
    void ConsentYes();
    /// Non-personalised ads.
    void ConsentNo();
    /// The privacy page.
    void ConsentAbout();
    void ConsentClose();
};
