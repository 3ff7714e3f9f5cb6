#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/Car.h"
#include "screens/framework/ViewMono.h"

class Bonus;

/// The garage: the shown car on its display spot with its price, stats and
/// upgrade costs, the player's coins and tickets, and the colour and upgrade
/// panels over it, and the bonus reel's panel. The sign-in calendar is a
/// screen of its own beside it.
class CarsView : public ViewMono {
public:
    static constexpr const char* btnBack = "btnBack";
    static constexpr const char* btnNext = "btnNext";
    static constexpr const char* btnPreCar = "btnPreCar";
    static constexpr const char* btnNextCar = "btnNextCar";
    static constexpr const char* btnBuyCar = "btnBuyCar";
    static constexpr const char* btnColor = "btnColor";
    /// The swatches are "btnColor1" to "btnColor10".
    static constexpr int ColorSwatches = 10;
    static constexpr const char* btnApplyColor = "btnApplyColor";
    static constexpr const char* btnColorClose = "btnColorClose";
    static constexpr const char* btnUp = "btnUp";
    static constexpr const char* btnUpSpeed = "btnUpSpeed";
    static constexpr const char* btnUpBrake = "btnUpBrake";
    static constexpr const char* btnUpFuel = "btnUpFuel";
    static constexpr const char* btnUpAcc = "btnUpAcc";
    static constexpr const char* btnBonus = "btnBonus";
    static constexpr const char* btnBonusBack = "btnBonusBack";
    static constexpr const char* btnBonusStart = "btnBonusStart";
    static constexpr const char* btnGetFree = "btnGetFree";
    static constexpr const char* btnSet = "btnSet";
    static constexpr const char* btnRank = "btnRank";
    static constexpr const char* btnLevel = "btnLevel";
    static constexpr const char* btnRate = "btnRate";
    static constexpr const char* btnShare = "btnShare";
    static constexpr const char* btnGame3 = "btnGame3";
    /// Opens the daily sign-in calendar, whether a reward is due or not.
    static constexpr const char* btnDaily = "btnDaily";

    static constexpr const char* txtPlayerCoin = "txtPlayerCoin";
    static constexpr const char* txtPlayerTickets = "txtPlayerTickets";
    static constexpr const char* txtCarCoin = "txtCarCoin";
    static constexpr const char* txtMaxSpeed = "txtMaxSpeed";
    static constexpr const char* txtMaxFuel = "txtMaxFuel";
    static constexpr const char* txtBrake = "txtBrake";
    static constexpr const char* txtAcc = "txtAcc";
    static constexpr const char* txtSpeedUpCoins = "txtSpeedUpCoins";
    static constexpr const char* txtBrakeUpCoins = "txtBrakeUpCoins";
    static constexpr const char* txtFuelUpCoins = "txtFuelUpCoins";
    static constexpr const char* txtAccUpCoins = "txtAccUpCoins";
    static constexpr const char* imgSpeed = "imgSpeed";
    static constexpr const char* imgBrake = "imgBrake";
    static constexpr const char* imgFuel = "imgFuel";
    static constexpr const char* imgAcc = "imgAcc";
    static constexpr const char* imgColor = "imgColor";
    static constexpr const char* imgUp = "imgUp";
    static constexpr const char* imgBonus = "imgBonus";

    /// What a cost text shows once its stat is at the top level.
    static constexpr const char* MaxText = "Max";

    /// The spot the car model is placed under; its object stands for the whole
    /// car display.
    engine::Weak<engine::Transform> CarPos;
    /// The car model shown now, or none.
    engine::Weak<engine::GameObject> CurrCarObj;
    /// Shown over the garage while the shown car is locked.
    engine::Weak<engine::GameObject> objLock;

    /// The bonus reel on the bonus panel.
    engine::Weak<Bonus> bonus;
    /// The frame that marks the chosen paint swatch.
    engine::Weak<engine::GameObject> swatchMark;
    /// The label with the shown car's name, and the names by car id.
    engine::Weak<engine::Text> carName;
    std::vector<std::string> carNames;

    /// Starts up, then adds the presenter.
    void Awake() override;
    bool HandButton(engine::GameObject* btn) override;

    /// Also brings the car display back.
    void ShowPanel() override;
    /// Also takes the car model away and hides the car display.
    void HidePanel() override;

    void SetLock(bool locked);
    /// Replaces the shown model by a fresh instance of car model id.
    void ShowCar(int id);
    void DestroyCar();
    /// Every text and bar of car, and the lock overlay.
    void UpdateInfo(const Car& car);
    void UpdatePlayerCoin(int coin);
    void UpdatePlayerTickets(int tickets);
    /// Puts the swatch frame on the swatch of colour c; none matches: hidden.
    void MarkSwatch(const engine::Color& c);
    /// Toggles the colour panel.
    void OnBtnShowColor();
    /// Toggles the upgrade panel; opening it closes the colour panel.
    void OnBtnShowUp();
    /// Opens (true) or closes the bonus panel over the car display.
    void ShowBonus(bool isShow);

    /// True while the named panel image is shown.
    bool PanelShown(const char* key) const;

private:
    void SetPanel(const char* key, bool shown);
    void SetCarDisplay(bool shown);
    void SetCost(const char* key, int coins);
    void SetBar(const char* key, float fill);
};
