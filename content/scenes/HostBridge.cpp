#include "content/scenes/HostBridge.h"

#include "content/ui/ConsentUi.h"
#include "content/ui/HouseAdsUi.h"
#include "host/Ads.h"
#include "host/AndroidRecMsg.h"
#include "host/ConsentAdmob.h"
#include "host/LoadLevelUnDestroyQn.h"
#include "host/LogsQn.h"

namespace content::scenes {

using namespace engine;

GameObject* AddHostBridge() {
    GameObject* go = GameObject::Create("QnSdk");
    // First, so a copy in a scene loaded again goes before anything else wakes.
    go->AddComponent<LoadLevelUnDestroyQn>();
    go->AddComponent<AndroidRecMsg>();
    go->AddComponent<Ads>();
    go->AddComponent<LogsQn>();
    // The house ads over every screen, started once for the process.
    ui::AddHouseAds(go);
    ui::BuildConsentPanel(go);
    // After the panel, so the check finds it awake when it runs.
    GameObject::Create("Consent", go->transform())->AddComponent<ConsentAdmob>();
    return go;
}

}  // namespace content::scenes
