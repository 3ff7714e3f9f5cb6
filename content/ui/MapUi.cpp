// The map selection: one dark panel over the showroom with two pages, maps
// first and modes second, sharing the top bar.
#include "content/ui/MapUi.h"

#include <string>

#include "content/ui/UiKit.h"
#include "screens/map/MapView.h"

namespace content::ui {

using namespace engine;
using namespace palette;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kFrame{1, 0.78f, 0.18f, 0.9f};

void MapPage(Transform* panel) {
    Image* page = StretchBox(panel, MapView::imgScene, Color(0, 0, 0, 0), false);
    Transform* pg = page->transform();
    Label(pg, "Title", "CHOOSE A MAP", {0.5f, 1}, {0, -140}, {800, 60}, 40,
          TextAnchor::MiddleCenter, kAccent, true);
    // The frame lies behind the maps and shows round the chosen one.
    Box(pg, MapView::imgMapbg, kCentre, {-260, 0}, {440, 300}, kFrame);
    const char* const names[] = {"CITY", "HIGHWAY"};
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -260.0f : 260.0f;
        Button* map = MakeButton(pg, MapView::btnMap + std::to_string(i), names[i], kCentre, {x, 0},
                                 {400, 260}, kNeutral, 40);
        (void)map;
        // Over the map while it is for sale: pressing it buys the map.
        Button* lock = MakeButton(pg, MapView::btnLocked + std::to_string(i), "", kCentre, {x, 0},
                                  {400, 260}, Color(0, 0, 0, 0.7f));
        Label(lock->transform(), "Caption", "LOCKED", {0.5f, 0.5f}, {0, 40}, {360, 60}, 36,
              TextAnchor::MiddleCenter, kStop, true);
        Label(lock->transform(), MapView::txtMapPrice + std::to_string(i), "5000", {0.5f, 0.5f},
              {0, -30}, {360, 50}, 32, TextAnchor::MiddleCenter, kAccent, true);
    }
    MakeButton(pg, MapView::btnNext, "NEXT", {1, 0}, {-130, 60}, {220, 80}, kGo, 32);
}

void ModePage(Transform* panel) {
    Image* page = StretchBox(panel, MapView::imgType, Color(0, 0, 0, 0), false);
    Transform* pg = page->transform();
    Label(pg, "Title", "CHOOSE A MODE", {0.5f, 1}, {0, -140}, {800, 60}, 40,
          TextAnchor::MiddleCenter, kAccent, true);
    Box(pg, MapView::imgMapbg2, kCentre, {-420, 0}, {280, 300}, kFrame);
    const char* const modes[] = {"ONE WAY", "TWO WAY", "TIMER", "FREE RIDE"};
    for (int i = 0; i < 4; ++i) {
        const float x = -420.0f + 280.0f * static_cast<float>(i);
        Button* mode = MakeButton(pg, MapView::btnType + std::to_string(i), "", kCentre, {x, 0},
                                  {250, 260}, kNeutral);
        Label(mode->transform(), "Caption", modes[i], {0.5f, 1}, {0, -60}, {230, 50}, 30,
              TextAnchor::MiddleCenter, kText, true);
        // Free driving keeps no record.
        if (i < 3) {
            Label(mode->transform(), "BestCaption", "BEST", {0.5f, 0}, {0, 100}, {230, 36}, 22,
                  TextAnchor::MiddleCenter, kDim);
            Label(mode->transform(), MapView::txtTypeScore + std::to_string(i), "0", {0.5f, 0},
                  {0, 60}, {230, 44}, 30, TextAnchor::MiddleCenter, kAccent, true);
        }
    }
    MakeButton(pg, MapView::btnBack1, "MAPS", {0, 0}, {130, 60}, {220, 80}, kNeutral, 28);
    MakeButton(pg, MapView::btnPlay, "PLAY", {1, 0}, {-130, 60}, {220, 80}, kGo, 34);
    page->gameObject()->SetActive(false);
}

}  // namespace

MapView* BuildMapSelection(Transform* canvas, GameObject* carContainer) {
    if (!carContainer) carContainer = GameObject::Find("CarPos");
    GameObject* holder = Stretch(canvas, "MapSelection");
    Image* panel = StretchBox(holder->transform(), "MapPanel", kShade, true);
    Transform* p = panel->transform();

    // Top bar.
    MakeButton(p, MapView::btnBack, "BACK", {0, 1}, {90, -45}, {150, 64}, kNeutral, 24);
    Image* purse = Box(p, "Purse", {1, 1}, {-150, -45}, {260, 64}, kPanel);
    Label(purse->transform(), "CoinCaption", "COINS", {0, 0.5f}, {50, 0}, {80, 40}, 18,
          TextAnchor::MiddleLeft, kDim);
    Label(purse->transform(), MapView::txtPlayerCoin, "0", {0, 0.5f}, {165, 0}, {140, 40}, 24,
          TextAnchor::MiddleLeft, kAccent, true);
    MakeButton(p, MapView::btnGetFree, "FREE COINS", {1, 1}, {-150, -115}, {200, 50}, kBoost, 20);

    MapPage(p);
    ModePage(p);

    panel->gameObject()->SetActive(false);
    return AttachView<MapView>(holder, [&](MapView* v) {
        v->ViewObject = panel->gameObject();
        v->carContatiner = carContainer;
    });
}

}  // namespace content::ui
