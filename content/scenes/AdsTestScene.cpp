/*
 * Builds the ad test screen: the boot object, an object carrying AdsTest, and a canvas with a
 * title, a help line and two buttons. A click goes straight to that AdsTest component, which makes
 * the request.
 */
#include "content/scenes/AdsTestScene.h"

#include "content/scenes/SceneKit.h"
#include "content/ui/UiKit.h"
#include "engine/core/Object.h"
#include "host/AdsTest.h"

namespace content::scenes {

using namespace engine;
using namespace content::ui;

void BuildAdsTestScene() {
    AddBootObject();
    GameObject* bench = GameObject::Create("AdsTest");
    AdsTest* test = bench->AddComponent<AdsTest>();

    GameObject* canvas = AddCanvas("AdsTestCanvas", 10);
    Transform* c = canvas->transform();
    StretchBox(c, "Backdrop", palette::kWindow, false);
    Label(c, "txtAdsTestTitle", "Ad test bench", {0.5f, 1}, {0, -70}, {900, 70}, 44,
          TextAnchor::MiddleCenter, palette::kAccent, true);
    Label(c, "txtAdsTestHelp",
          "Each button asks the host as the game would. F3 shows the bridge's log.", {0.5f, 1},
          {0, -140}, {1000, 50}, 24, TextAnchor::MiddleCenter, palette::kDim);
    // The listeners hold a weak handle instead of the raw pointer, so a click after the component
    // is gone finds null and does nothing. Each lambda copies the handle, as this local ends with
    // the function.
    Weak<AdsTest> target(test);
    MakeButton(c, "btnFullAds", "INTERSTITIAL", {0.5f, 0.5f}, {-200, 0}, {340, 90},
               palette::kNeutral, 28)
        ->onClick.AddListener([target] {
            if (AdsTest* t = target.get()) t->FullAdsBtn();
        });
    MakeButton(c, "btnRewardAds", "REWARDED VIDEO", {0.5f, 0.5f}, {200, 0}, {340, 90}, palette::kGo,
               28)
        ->onClick.AddListener([target] {
            if (AdsTest* t = target.get()) t->RewardAdsBtn();
        });
}

}  // namespace content::scenes
