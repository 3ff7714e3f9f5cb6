// The daily sign-in calendar: four day cards in a row over the garage, each
// with its reward, a countdown, a claim button and a claimed mark.
#include "content/ui/SigninUi.h"

#include <string>

#include "content/ui/UiKit.h"
#include "screens/signin/SignInPresenter.h"
#include "screens/signin/SignInView.h"

namespace content::ui {

using namespace engine;
using namespace palette;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kCardWidth = 220;
// Distance from one card's centre to the next, not the space between them: 230 less the width of
// 220 leaves 10 units.
constexpr float kCardGap = 230;

// The day counts from 0 and indexes both reward tables directly, so it must lie within them. One
// ticket and no coins give "1 TICKET"; two tickets and 50 coins give "2 TICKETS" with "50 COINS"
// on a second line.
std::string RewardCaption(int day) {
    const int tickets = SignInPresenter::RewardTickets[day];
    const int coins = SignInPresenter::RewardCoins[day];
    std::string text = std::to_string(tickets) + (tickets == 1 ? " TICKET" : " TICKETS");
    if (coins > 0) text += "\n" + std::to_string(coins) + " COINS";
    return text;
}

void DayCard(Transform* window, int day) {
    // Subtracting 1.5 centres four cards in the window: days 0 to 3 land at -345, -115, 115 and
    // 345. Another number of days needs another middle value.
    const float x = (day - 1.5f) * kCardGap;
    Image* card = Box(window, "Day" + std::to_string(day), kCentre, {x, -20}, {kCardWidth, 320},
                      kPanel, true);
    Transform* c = card->transform();
    Label(c, "Title", "DAY " + std::to_string(day + 1), {0.5f, 1}, {0, -32}, {200, 44}, 30,
          TextAnchor::MiddleCenter, kAccent, true);
    Label(c, "Reward", RewardCaption(day), kCentre, {0, 30}, {200, 90}, 24,
          TextAnchor::MiddleCenter, kText, true);
    Label(c, SignInView::DayKey(SignInView::txtSign, day), "24:00:00", {0.5f, 0}, {0, 50},
          {200, 50}, 28, TextAnchor::MiddleCenter, kDim, true);
    // The claim button takes the same spot as the countdown, so it starts switched off to leave
    // the countdown visible.
    Button* claim = MakeButton(c, SignInView::DayKey(SignInView::btnSign, day), "CLAIM", {0.5f, 0},
                               {0, 50}, {180, 64}, kGo, 28);
    claim->gameObject()->SetActive(false);
    // Built last and as large as the card, the mark covers the rest of it when switched on; its
    // alpha of 0.85 lets the card show through faintly.
    Image* mark = Box(c, SignInView::DayKey(SignInView::imgGetSign, day), kCentre, {0, 0},
                      {kCardWidth, 320}, Color(0.1f, 0.45f, 0.2f, 0.85f));
    FillLabel(mark->transform(), "Claimed", "CLAIMED", 32, kText, true);
    mark->gameObject()->SetActive(false);
}

}  // namespace

SignInView* BuildSignIn(Transform* canvas) {
    GameObject* holder = Stretch(canvas, "SignIn");
    Image* panel = StretchBox(holder->transform(), SignInView::imgSign, kBackdrop, true);
    Transform* p = panel->transform();

    Image* window = Box(p, "Window", kCentre, {0, 0}, {1000, 500}, kWindow, true);
    Transform* w = window->transform();
    Label(w, "Heading", "DAILY REWARD", {0.5f, 1}, {0, -40}, {700, 56}, 40,
          TextAnchor::MiddleCenter, kAccent, true);
    for (int day = 0; day < SignInView::SignDays; ++day)
        DayCard(w, day);
    MakeButton(w, SignInView::btnSignClose, "X", {1, 1}, {-40, -40}, {60, 60}, kStop, 30);

    panel->gameObject()->SetActive(false);
    return AttachView<SignInView>(holder,
                                  [&](SignInView* v) { v->ViewObject = panel->gameObject(); });
}

}  // namespace content::ui
