#pragma once
#include "engine/math/Color.h"

/// The screens a run writes to: the HUD's information and control panels,
/// the pause screen's control set-up and the game-over screen. The session
/// reaches them only through this seam; every call on the base does nothing,
/// which is exactly how a scene without those screens behaves. The screens
/// install an implementation that forwards to their presenters' Instance
/// (see GameMgr::SetScreens).
class SessionScreens {
public:
    virtual ~SessionScreens() = default;

    // --- HUD information panel ---
    /// Speed in km/h.
    virtual void UpdateCurrentSpeed(float speed) {}
    /// The car's gear index, counted from 0.
    virtual void UpdateGear(int gear) {}
    /// Seconds of the current high-speed streak.
    virtual void UpdateHighSpeed(float seconds) {}
    virtual void ShowOrHideHighSpeed(bool show) {}
    virtual void UpdateScore(int score) {}
    /// Seconds left on the Timer-mode clock.
    virtual void UpdateTime(int time) {}
    /// True in a Timer run: the clock panel is shown.
    virtual void ShowTimeOrDisantce(bool timer) {}
    /// Tint of the clock panel's background (green inside a time bonus).
    virtual void SetImgColorBgColor(engine::Color color) {}

    // --- HUD control panel ---
    /// The car's boost reserve (the gauge is full at 10).
    virtual void UpdateFull(float fuel) {}

    // --- pause screen ---
    /// Applies the stored control type to the car and the input system.
    virtual void SetDefController() {}

    // --- game-over screen ---
    virtual void UpdateOverInfo(int score, int coins, int hightScore, float dis, float miss,
                                float highspeed) {}
    /// Crash ending: hides the HUD, and a second later shows the crash panel
    /// and stops game time (the game-over presenter's ShowPanel).
    virtual void ShowCrashOver() {}
    /// Time-out ending: the results panel at once, game time stopped (the
    /// game-over presenter's Show).
    virtual void ShowTimeOver() {}
};
