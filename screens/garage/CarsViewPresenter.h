#pragma once
#include "engine/core/Object.h"
#include "foundation/Car.h"
#include "screens/framework/ViewPresenterMono.h"
#include "screens/garage/CarsView.h"
#include "screens/garage/PlayShare.h"

/// The garage's logic: browsing the catalogue (which picks the car of the
/// next run), buying, painting and upgrading the shown car with the player's
/// coins, and the ways on to the menu, the map selection and the host.
class CarsViewPresenter : public ViewPresenterMono<CarsViewPresenter, CarsView> {
public:
    /// What one paint job costs.
    static constexpr int ColorPrice = 500;
    /// The garage's music.
    static constexpr const char* GarageMusic = "music_muscle";

    /// The paint holder of the shown car model.
    engine::Weak<PlayShare> playShare;

    /// Subscribes to the view and has the sign-in calendar refresh the
    /// garage's coins and tickets after a claim.
    void InitPanel() override;
    void Execute(ViewEvent ve, const ViewPayload& o) override;
    /// Opens the garage on the current car with its stored colour.
    void ShowPanel() override;

    void ShowCurrCar();
    void ShowPreCar();
    void ShowNextCar();
    /// Puts model id on the display and writes carInfo's figures.
    void ShowCar(int id, const Car& carInfo);
    /// Paints the shown car in its stored colour, ending any preview.
    void ShowCarColor();
    void UpdateCoin();
    void UpdateTickets();
    void UpdateCurrLock();

    void BuyCar();
    void ShowColorPanel();
    void ApplyColor();
    /// 0 speed, 1 brake, 2 fuel, 3 acceleration; anything else does nothing.
    void Upgrade(int i);
    void UpSpeed() { Upgrade(0); }
    void UpBrake() { Upgrade(1); }
    void UpFuel() { Upgrade(2); }
    void UpAcc() { Upgrade(3); }

    /// The bonus reel's start button: one ticket buys a spin.
    void BonusStart();

private:
    void PaintBody(const engine::Color& c);
    static void Tip(const char* text);

    // The calendar has been offered in this visit of the menu scene.
    bool signInOffered_ = false;
};
