// The main menu: a full-screen card over the showroom, the play button in
// the middle and the smaller ways to the host along the bottom.
#include "content/ui/MenuUi.h"

#include "content/ui/UiKit.h"
#include "screens/menu/MenuView.h"

namespace content::ui {

using namespace engine;
using namespace palette;

MenuView* BuildMenu(Transform* canvas) {
    GameObject* holder = Stretch(canvas, "Menu");
    Image* panel = StretchBox(holder->transform(), "MenuPanel", kWindow, true);
    Transform* p = panel->transform();

    Label(p, "Title", "CAR RUN", {0.5f, 1}, {0, -130}, {900, 120}, 96, TextAnchor::MiddleCenter,
          kAccent, true);
    Label(p, "Subtitle", "ENDLESS TRAFFIC", {0.5f, 1}, {0, -215}, {900, 50}, 30,
          TextAnchor::MiddleCenter, kDim);
    MakeButton(p, MenuView::btnPlay, "PLAY", {0.5f, 0.5f}, {0, -20}, {380, 110}, kGo, 48);

    // The host's screens, one row under the play button.
    const char* const row[] = {MenuView::btnSet, MenuView::btnRank, MenuView::btnLevel,
                               MenuView::btnRate, MenuView::btnShare};
    const char* const captions[] = {"SETTINGS", "SCORES", "AWARDS", "RATE", "SHARE"};
    for (int i = 0; i < 5; ++i)
        MakeButton(p, row[i], captions[i], {0.5f, 0},
                   {-420.0f + 210.0f * static_cast<float>(i), 170}, {190, 64}, kNeutral, 22);

    MakeButton(p, MenuView::btnGetFree, "FREE COINS", {0, 1}, {130, -50}, {220, 64}, kBoost, 22);
    MakeButton(p, MenuView::btnMore, "MORE GAMES", {0, 0}, {130, 55}, {220, 64}, kPanel, 22);
    // The store page of the makers' newest game: worded so that nobody takes
    // it for starting the game over.
    MakeButton(p, MenuView::btnGame1, "OUR NEW GAME", {0.5f, 0}, {0, 55}, {220, 64}, kPanel, 22);
    MakeButton(p, MenuView::btnExit, "EXIT", {1, 0}, {-130, 55}, {220, 64}, kStop, 22);

    panel->gameObject()->SetActive(false);
    return AttachView<MenuView>(holder, [&](MenuView* v) { v->ViewObject = panel->gameObject(); });
}

}  // namespace content::ui
