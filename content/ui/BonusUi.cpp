// The bonus reel: a strip of prize pictures sliding under a fixed pointer,
// with the start and close buttons below it.
#include "content/ui/BonusUi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ui/UiKit.h"
#include "screens/bonus/Bonus.h"

namespace content::ui {

using namespace engine;
using namespace palette;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kPrizeWidth = 160;
constexpr float kPi = 3.14159265f;

struct Prize {
    const char* caption;
    Color color;
    Bonus::Prize pays;
};

// Six pictures of 160 close the strip between its left limit and the right
// edge of the window. Each pays what it says; the jackpot is 10000 coins and
// 3 tickets.
const Prize kPrizes[] = {
    {"500\nCOINS", {0.85f, 0.65f, 0.15f, 1}, {500, 0}},
    {"1\nTICKET", {0.2f, 0.55f, 0.9f, 1}, {0, 1}},
    {"2000\nCOINS", {0.9f, 0.45f, 0.1f, 1}, {2000, 0}},
    {"2\nTICKETS", {0.55f, 0.25f, 0.85f, 1}, {0, 2}},
    {"1000\nCOINS", {0.3f, 0.7f, 0.35f, 1}, {1000, 0}},
    {"JACKPOT\n10000", {0.85f, 0.2f, 0.25f, 1}, {10000, 3}},
};

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

}  // namespace

Bonus* BuildBonus(Transform* parent) {
    Image* panel = StretchBox(parent, "imgBonus", kBackdrop, true);
    Transform* p = panel->transform();
    Image* window = Box(p, "Window", kCentre, {0, 0}, {1160, 560}, kWindow, true);
    Transform* w = window->transform();
    Label(w, "Heading", "BONUS SPIN", {0.5f, 1}, {0, -40}, {700, 56}, 40, TextAnchor::MiddleCenter,
          kAccent, true);
    Label(w, "Price", "One ticket a spin", {0.5f, 1}, {0, -90}, {700, 36}, 24,
          TextAnchor::MiddleCenter, kDim);

    // The reel's container holds the strip and, drawn over it, the pointer.
    GameObject* reel = Node(w, "Reel", kCentre, {0, 20}, {1120, 220});
    GameObject* strip = Node(reel->transform(), "Strip", kCentre, {0, 0}, {1120, 200});
    std::vector<Weak<Image>> pictures;
    const int count = static_cast<int>(std::size(kPrizes));
    for (int i = 0; i < count; ++i) {
        const float x = (i - (count - 1) / 2.0f) * kPrizeWidth;
        Image* prize = Box(strip->transform(), "Prize" + std::to_string(i), kCentre, {x, 0},
                           {kPrizeWidth, 180}, Color(0, 0, 0, 0));
        // The picture's own width is the strip's pitch, so the gap is drawn inside it.
        Image* face = Box(prize->transform(), "Face", kCentre, {0, 0}, {kPrizeWidth - 12, 172},
                          kPrizes[i].color);
        FillLabel(face->transform(), "Caption", kPrizes[i].caption, 26, kText, true);
        pictures.emplace_back(prize);
    }
    Image* pointer = Box(reel->transform(), "Pointer", kCentre, {0, 0}, {12, 220}, kAccent);

    Button* start =
        MakeButton(w, "btnBonusStart", "SPIN", {0.5f, 0}, {-130, 70}, {220, 80}, kGo, 32);
    Button* back =
        MakeButton(w, "btnBonusBack", "BACK", {0.5f, 0}, {130, 70}, {220, 80}, kNeutral, 28);

    Bonus* bonus = panel->gameObject()->AddComponent<Bonus>();
    bonus->btnBonusBack = back;
    bonus->btnBonusStart = start;
    bonus->imgBonus = std::move(pictures);
    for (const Prize& prize : kPrizes)
        bonus->prizes.push_back(prize.pays);
    bonus->check = pointer;
    // Fast at first, easing to a standstill at the end of the spin.
    bonus->ac = [](float x) {
        const float rest = 1 - Clamp01(x);
        return 1 + 6 * rest * rest;
    };
    // From the picture's own size up to 1.8 times it, with a little overshoot.
    bonus->ac2 = [](float x) {
        const float u = Clamp01(x);
        return 0.5f + 0.4f * std::sin(u * kPi / 2) + 0.08f * std::sin(u * kPi);
    };
    panel->gameObject()->SetActive(false);
    return bonus;
}

}  // namespace content::ui
