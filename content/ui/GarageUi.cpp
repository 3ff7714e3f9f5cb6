// The garage: the car stands in the showroom behind the screen, so the panel
// leaves the middle free and gathers its widgets along the edges.
#include "content/ui/GarageUi.h"

#include <string>

#include "content/models/PlayerCars.h"
#include "content/ui/BonusUi.h"
#include "content/ui/UiKit.h"
#include "screens/bonus/Bonus.h"
#include "screens/garage/CarsView.h"

namespace content::ui {

using namespace engine;
using namespace palette;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kBottomRight{1, 0};

/// The paint shop's swatches, in button order.
constexpr Color kSwatches[CarsView::ColorSwatches] = {
    {1, 1, 1, 1},
    {0.08f, 0.08f, 0.09f, 1},
    {0.86f, 0.1f, 0.12f, 1},
    {1, 0.45f, 0.05f, 1},
    {1, 0.85f, 0, 1},
    {0.1f, 0.7f, 0.25f, 1},
    {0.15f, 0.38f, 0.94f, 1},
    {0.05f, 0.75f, 0.85f, 1},
    {0.52f, 0.1f, 0.63f, 1},
    {0.6f, 0.62f, 0.66f, 1},
};

/// One stat row: caption, value and a bar that fills to the stat's share.
void StatRow(Transform* parent, const char* caption, const char* value, const char* bar, float y) {
    Label(parent, std::string(caption) + "Caption", caption, kTopLeft, {75, y}, {120, 34}, 22,
          TextAnchor::MiddleLeft, kDim);
    Label(parent, value, "0", kTopLeft, {270, y}, {80, 34}, 22, TextAnchor::MiddleRight, kText,
          true);
    Image* track = Box(parent, std::string(bar) + "Track", kTopLeft, {165, y - 24}, {300, 10},
                       Color(1, 1, 1, 0.15f));
    Image* fill = Box(track->transform(), bar, kCentre, {0, 0}, {300, 10}, kAccent);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);
}

/// One upgrade button with its stat and the cost of its next step.
void UpgradeButton(Transform* parent, const char* name, const char* caption, const char* cost,
                   float x) {
    Button* b = MakeButton(parent, name, "", kCentre, {x, 0}, {150, 110}, kNeutral);
    Label(b->transform(), "Caption", caption, {0.5f, 1}, {0, -30}, {140, 40}, 24,
          TextAnchor::MiddleCenter, kText, true);
    Label(b->transform(), cost, "0", {0.5f, 0}, {0, 30}, {140, 40}, 24, TextAnchor::MiddleCenter,
          kAccent, true);
}

/// The workshop panels' width: they open between the browsing arrows and
/// leave them whole.
constexpr float kWorkshopWidth = 680;

/// The paint shop: ten swatches, the paid apply and the close that restores.
GameObject* ColourPanel(Transform* parent) {
    Image* panel =
        Box(parent, CarsView::imgColor, {0.5f, 0}, {0, 205}, {kWorkshopWidth, 200}, kWindow, true);
    Transform* p = panel->transform();
    Label(p, "Title", "PAINT", {0.5f, 1}, {0, -24}, {640, 40}, 26, TextAnchor::MiddleCenter,
          kAccent, true);
    // The frame round the chosen swatch, drawn behind the swatches.
    Image* mark = Box(p, "SwatchMark", kCentre, {0, 10}, {68, 68}, kAccent);
    mark->gameObject()->SetActive(false);
    for (int i = 0; i < CarsView::ColorSwatches; ++i) {
        const float x = -288 + 64.0f * static_cast<float>(i);
        MakeButton(p, std::string(CarsView::btnColor) + std::to_string(i + 1), "", kCentre, {x, 10},
                   {56, 56}, kSwatches[i]);
    }
    MakeButton(p, CarsView::btnApplyColor, "APPLY  500", {0.5f, 0}, {-120, 40}, {220, 56}, kGo, 24);
    MakeButton(p, CarsView::btnColorClose, "CLOSE", {0.5f, 0}, {120, 40}, {220, 56}, kStop, 24);
    panel->gameObject()->SetActive(false);
    return mark->gameObject();
}

void UpgradePanel(Transform* parent) {
    Image* panel =
        Box(parent, CarsView::imgUp, {0.5f, 0}, {0, 205}, {kWorkshopWidth, 160}, kWindow, true);
    Transform* p = panel->transform();
    UpgradeButton(p, CarsView::btnUpSpeed, "SPEED", CarsView::txtSpeedUpCoins, -240);
    UpgradeButton(p, CarsView::btnUpBrake, "BRAKE", CarsView::txtBrakeUpCoins, -80);
    UpgradeButton(p, CarsView::btnUpFuel, "NITRO", CarsView::txtFuelUpCoins, 80);
    UpgradeButton(p, CarsView::btnUpAcc, "ACCEL", CarsView::txtAccUpCoins, 240);
    panel->gameObject()->SetActive(false);
}

}  // namespace

CarsView* BuildGarage(Transform* canvas, Transform* carPos) {
    GameObject* holder = Stretch(canvas, "Garage");
    // The panel is see-through: the showroom behind it is the garage's picture.
    GameObject* panel = Stretch(holder->transform(), "GaragePanel");
    Transform* p = panel->transform();

    // Top bar.
    MakeButton(p, CarsView::btnBack, "BACK", kTopLeft, {90, -45}, {150, 64}, kNeutral, 24);
    Image* purse = Box(p, "Purse", kTopRight, {-200, -45}, {380, 64}, kPanel);
    Label(purse->transform(), "CoinCaption", "COINS", {0, 0.5f}, {45, 0}, {80, 40}, 18,
          TextAnchor::MiddleLeft, kDim);
    Label(purse->transform(), CarsView::txtPlayerCoin, "0", {0, 0.5f}, {140, 0}, {110, 40}, 24,
          TextAnchor::MiddleLeft, kAccent, true);
    Label(purse->transform(), "TicketCaption", "TICKETS", {0, 0.5f}, {245, 0}, {90, 40}, 18,
          TextAnchor::MiddleLeft, kDim);
    Label(purse->transform(), CarsView::txtPlayerTickets, "0", {0, 0.5f}, {335, 0}, {70, 40}, 24,
          TextAnchor::MiddleLeft, kAccent, true);
    MakeButton(p, CarsView::btnGetFree, "FREE COINS", kTopRight, {-200, -115}, {180, 50}, kBoost,
               20);
    MakeButton(p, CarsView::btnBonus, "BONUS", kTopRight, {-55, -115}, {90, 50}, kGo, 18);
    MakeButton(p, CarsView::btnDaily, "DAILY", kTopRight, {-345, -115}, {100, 50}, kGo, 18);
    MakeButton(p, CarsView::btnSet, "SETTINGS", {0.5f, 1}, {-330, -45}, {150, 50}, kPanel, 18);
    MakeButton(p, CarsView::btnRank, "SCORES", {0.5f, 1}, {-170, -45}, {150, 50}, kPanel, 18);
    MakeButton(p, CarsView::btnLevel, "AWARDS", {0.5f, 1}, {-10, -45}, {150, 50}, kPanel, 18);
    MakeButton(p, CarsView::btnRate, "RATE", {0.5f, 1}, {150, -45}, {150, 50}, kPanel, 18);

    // The shown car's name over the turntable, its stats in the left column,
    // clear of the car however the turntable stands.
    Text* carName = Label(p, "txtCarName", "", {0.5f, 1}, {0, -112}, {520, 48}, 36,
                          TextAnchor::MiddleCenter, kText, true);
    Image* stats = Box(p, "Stats", kTopLeft, {185, -250}, {330, 250}, kWindow);
    Transform* st = stats->transform();
    Label(st, "Title", "STATS", {0.5f, 1}, {0, -25}, {300, 36}, 24, TextAnchor::MiddleCenter,
          kAccent, true);
    StatRow(st, "Speed", CarsView::txtMaxSpeed, CarsView::imgSpeed, -70);
    StatRow(st, "Brake", CarsView::txtBrake, CarsView::imgBrake, -115);
    StatRow(st, "Nitro", CarsView::txtMaxFuel, CarsView::imgFuel, -160);
    StatRow(st, "Accel", CarsView::txtAcc, CarsView::imgAcc, -205);

    // Browsing.
    // Browsing: the arrows stand on the turntable's rim, either side of the car.
    MakeButton(p, CarsView::btnPreCar, "<", {0, 0.5f}, {250, -130}, {90, 110}, kNeutral, 48);
    MakeButton(p, CarsView::btnNextCar, ">", {1, 0.5f}, {-250, -130}, {90, 110}, kNeutral, 48);

    // Bottom bar: the workshop on the left, on to the maps on the right.
    MakeButton(p, CarsView::btnColor, "PAINT", kBottomLeft, {110, 55}, {180, 70}, kNeutral, 26);
    MakeButton(p, CarsView::btnUp, "UPGRADE", kBottomLeft, {310, 55}, {180, 70}, kNeutral, 26);
    MakeButton(p, CarsView::btnShare, "SHARE", kBottomLeft, {480, 45}, {120, 50}, kPanel, 18);
    MakeButton(p, CarsView::btnGame3, "MORE GAMES", kBottomLeft, {630, 45}, {150, 50}, kPanel, 18);
    MakeButton(p, CarsView::btnNext, "GO", kBottomRight, {-110, 55}, {180, 70}, kGo, 32);

    // Shown while the car is still for sale: its price and the buy button,
    // in the right column, clear of the car and of the panels that open at
    // the bottom.
    Image* lock = Box(p, "Lock", kTopRight, {-200, -250}, {360, 120}, kWindow, true);
    Transform* lt = lock->transform();
    Label(lt, "Caption", "LOCKED", {0.5f, 1}, {-80, -25}, {160, 36}, 22, TextAnchor::MiddleCenter,
          kStop, true);
    Label(lt, CarsView::txtCarCoin, "0", {0.5f, 1}, {80, -25}, {160, 36}, 24,
          TextAnchor::MiddleCenter, kAccent, true);
    MakeButton(lt, CarsView::btnBuyCar, "BUY", {0.5f, 0}, {0, 35}, {300, 52}, kGo, 26);
    lock->gameObject()->SetActive(false);

    // Opening the upgrades closes the paint shop, but not the other way
    // round: the paint shop lies on top.
    UpgradePanel(p);
    GameObject* swatchMark = ColourPanel(p);
    Bonus* reel = BuildBonus(p);

    panel->SetActive(false);

    if (!carPos)
        if (GameObject* spot = GameObject::Find("CarPos")) carPos = spot->transform();
    Transform* standing =
        carPos && carPos->Find("DisplayCar") ? carPos->Find("DisplayCar") : nullptr;
    return AttachView<CarsView>(holder, [&](CarsView* v) {
        v->ViewObject = panel;
        v->objLock = lock->gameObject();
        v->CarPos = carPos;
        v->bonus = reel;
        v->swatchMark = swatchMark;
        v->carName = carName;
        v->carNames = models::PlayerCarNames();
        if (standing) v->CurrCarObj = standing->gameObject();
    });
}

}  // namespace content::ui
