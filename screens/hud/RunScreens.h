#pragma once
#include "host/RewardScreens.h"
#include "session/SessionScreens.h"

/// The driving scene's screens as the run and the reward handler reach them:
/// every call goes to the presenter's Instance of the current scene, and a
/// screen the scene does not have makes its calls do nothing.
class RunScreens : public SessionScreens, public RewardScreens {
public:
    /// Installs the forwarding with the session manager and the reward
    /// handler, unless they already use it. Each driving screen calls this as
    /// it starts, before the run is set up.
    static void Install();

    void UpdateCurrentSpeed(float speed) override;
    void UpdateGear(int gear) override;
    void UpdateHighSpeed(float seconds) override;
    void ShowOrHideHighSpeed(bool show) override;
    void UpdateScore(int score) override;
    void UpdateTime(int time) override;
    void ShowTimeOrDisantce(bool timer) override;
    void SetImgColorBgColor(engine::Color color) override;
    void UpdateFull(float fuel) override;
    void SetDefController() override;
    void UpdateOverInfo(int score, int coins, int hightScore, float dis, float miss,
                        float highspeed) override;
    void ShowCrashOver() override;
    void ShowTimeOver() override;

    void ShowGameInfo() override;
    void ShowGameControl() override;
    void HideOver() override;
};
