// The map selection: one dark panel over the showroom with two pages, maps
// first and modes second, sharing the top bar.
#include "content/ui/MapUi.h"

#include <string>

#include "content/scenes/DrivingLayout.h"
#include "content/ui/UiKit.h"
#include "screens/map/MapView.h"

namespace content::ui {

using namespace engine;
using namespace palette;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kFrame{1, 0.78f, 0.18f, 0.9f};

/// A small picture of what a map drives: sky, the land either side and the
/// road running away to the horizon.
void MapPicture(Transform* button, const scenes::DrivingLayout& l) {
    const bool city = l.scenery == scenes::Scenery::City;
    Image* frame = Box(button, "Picture", {0.5f, 1}, {0, -95}, {380, 150},
                       city ? Color(0.95f, 0.62f, 0.4f, 1) : Color(0.5f, 0.75f, 0.95f, 1));
    Transform* f = frame->transform();
    Box(f, "Land", {0.5f, 0}, {0, 45}, {380, 90}, l.ground);
    if (city) {
        // Tower blocks along the skyline, a lit window row in each.
        const float heights[] = {70, 100, 55, 85, 120, 65, 95, 75};
        for (int i = 0; i < 8; ++i) {
            const float x = -165 + 47.0f * static_cast<float>(i);
            Image* block = Box(f, "Block" + std::to_string(i), {0.5f, 0}, {x, 90 + heights[i] / 2},
                               {40, heights[i]},
                               i % 2 ? Color(0.3f, 0.3f, 0.36f, 1) : Color(0.4f, 0.4f, 0.46f, 1));
            Box(block->transform(), "Windows", {0.5f, 1}, {0, -14}, {28, 6},
                Color(1, 0.9f, 0.55f, 1));
        }
    } else {
        // Trees on the fields either side.
        for (int i = 0; i < 6; ++i) {
            const float x = (i < 3 ? -150.0f : 70.0f) + 40.0f * static_cast<float>(i % 3);
            Image* tree = Box(f, "Tree" + std::to_string(i), {0.5f, 0}, {x, 100}, {26, 34},
                              Color(0.15f, 0.4f, 0.15f, 1));
            Box(tree->transform(), "Trunk", {0.5f, 0}, {0, -6}, {6, 12},
                Color(0.4f, 0.28f, 0.15f, 1));
        }
    }
    // The road narrowing to the horizon, with its centre line.
    const float widths[] = {170, 120, 80, 46, 20};
    for (int i = 0; i < 5; ++i)
        Box(f, "Road" + std::to_string(i), {0.5f, 0}, {0, 9 + 18.0f * static_cast<float>(i)},
            {widths[i], 18}, l.asphalt);
    for (int i = 0; i < 3; ++i)
        Box(f, "Line" + std::to_string(i), {0.5f, 0}, {0, 12 + 30.0f * static_cast<float>(i)},
            {4, 12 - 3.0f * static_cast<float>(i)}, Color(1, 1, 1, 0.9f));
}

void MapPage(Transform* panel) {
    Image* page = StretchBox(panel, MapView::imgScene, Color(0, 0, 0, 0), false);
    Transform* pg = page->transform();
    Label(pg, "Title", "CHOOSE A MAP", {0.5f, 1}, {0, -140}, {800, 60}, 40,
          TextAnchor::MiddleCenter, kAccent, true);
    // The frame lies behind the maps and shows round the chosen one.
    Box(pg, MapView::imgMapbg, kCentre, {-260, 0}, {440, 300}, kFrame);
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -260.0f : 260.0f;
        // Each map is named and pictured by the driving scene it loads.
        const scenes::DrivingLayout layout = scenes::LayoutOfMap(i);
        Button* map = MakeButton(pg, MapView::btnMap + std::to_string(i), "", kCentre, {x, 0},
                                 {400, 260}, kNeutral);
        MapPicture(map->transform(), layout);
        Label(map->transform(), "Caption", layout.title, {0.5f, 0}, {0, 38}, {380, 50}, 34,
              TextAnchor::MiddleCenter, kText, true);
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
    // A page of its own, not a window over the garage: nothing shows through.
    const Color opaque{kBackdrop.r, kBackdrop.g, kBackdrop.b, 1};
    Image* panel = StretchBox(holder->transform(), "MapPanel", opaque, true);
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
