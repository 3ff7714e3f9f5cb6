#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Dropdown.h"
#include "screens/framework/ViewMono.h"

/// The pause screen of a driving scene: resume, restart and quit (each of
/// the last two behind a yes/no panel), the run's figures so far, the four
/// settings, and the leaderboard, achievements and a promoted game.
class PauseView : public ViewMono {
public:
    static constexpr const char* btnResume = "btnResume";
    static constexpr const char* btnShowQuit = "btnShowQuit";
    static constexpr const char* btnNoQuit = "btnNoQuit";
    static constexpr const char* btnYesQuit = "btnYesQuit";
    static constexpr const char* btnShowRestart = "btnShowRestart";
    static constexpr const char* btnNoRestart = "btnNoRestart";
    static constexpr const char* btnYesRestart = "btnYesRestart";
    static constexpr const char* btnShowSet = "btnShowSet";
    static constexpr const char* btnCloseSet = "btnCloseSet";
    static constexpr const char* btnSound = "btnSound";
    static constexpr const char* btnMirrors = "btnMirrors";
    static constexpr const char* btnRank = "btnRank";
    static constexpr const char* btnLevel = "btnLevel";
    static constexpr const char* btnTG = "btnTG";
    static constexpr const char* imgQuit = "imgQuit";
    static constexpr const char* imgRestart = "imgRestart";
    static constexpr const char* imgSet = "imgSet";
    static constexpr const char* txtSound = "txtSound";
    static constexpr const char* txtMirrors = "txtMirrors";
    static constexpr const char* txtScore = "txtScore";
    static constexpr const char* txtDistance = "txtDistance";
    static constexpr const char* txtMiss = "txtMiss";
    static constexpr const char* txtHightSpeed = "txtHightSpeed";

    /// The camera position choice (the four anchors of a run, in order).
    engine::Weak<engine::Dropdown> dropCamera;
    /// The control type choice (tilt, buttons, wheel).
    engine::Weak<engine::Dropdown> dropControl;

    /// Starts up, binds the drop-downs (dropping any listener the content
    /// gave them), then adds the presenter.
    void Awake() override;
    bool HandButton(engine::GameObject* btn) override;

    void ShowQuit();
    void ShowRestart();
    void ShowSet();
    void BtnNoQuit();
    void BtnNoRestart();
    void BtnCloseSet();
    void UpdateSound(const std::string& text);
    void UpdateMirrors(const std::string& text);
    /// The run so far: score, distance in km, near passes, seconds at high speed.
    void UpdatePauseInfo(int score, float dis, int miss, float high);

private:
    void SetPanel(const char* key, bool shown);
};
