#pragma once
#include "engine/math/Color.h"
#include "screens/framework/ViewPresenterMono.h"
#include "screens/hud/GameInfoView.h"

/// Writes the driving information panel for the run and the time-bonus zones.
class GameInfoViewPresenter : public ViewPresenterMono<GameInfoViewPresenter, GameInfoView> {
public:
    /// Subscribes to the view and lets the run reach the driving scene's screens.
    void InitPanel() override;

    void UpdateCurrentSpeed(float speed);
    void UpdateGear(int gear);
    void UpdateScore(int score);
    void UpdateTime(int t);
    void UpdateDistance(float f);
    void UpdateHighSpeed(float f);
    void ShowOrHideHighSpeed(bool b);
    void ShowTimeOrDisantce(bool b);
    void SetImgColorBgColor(engine::Color c);
};
