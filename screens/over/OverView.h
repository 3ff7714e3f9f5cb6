#pragma once
#include <optional>

#include "screens/framework/ViewMono.h"

/// The end of a run. After a crash it first shows the crash panel, which
/// offers to continue the run for a rewarded video; the results panel shows
/// the run's figures and leads to a new run, the menu, rating, sharing, the
/// leaderboard, the achievements and a promoted game.
class OverView : public ViewMono {
public:
    static constexpr const char* btnRestart = "btnRestart";
    static constexpr const char* btnFree = "btnFree";
    static constexpr const char* btnRate = "btnRate";
    static constexpr const char* btnShare = "btnShare";
    static constexpr const char* btnRank = "btnRank";
    static constexpr const char* btnLevel = "btnLevel";
    static constexpr const char* btnTG = "btnTG";
    static constexpr const char* btnMenu = "btnMenu";
    static constexpr const char* btnCancel = "btnCancel";
    /// The crash panel (continue or decline).
    static constexpr const char* imgCrashed = "imgCrashed";
    /// The results panel.
    static constexpr const char* imgOver = "imgOver";
    /// A picture the time-out ending hides.
    static constexpr const char* imgBroken = "imgBroken";
    static constexpr const char* txtScore = "txtScore";
    static constexpr const char* txtCoins = "txtCoins";
    static constexpr const char* txtHightScore = "txtHightScore";
    static constexpr const char* txtDistance = "txtDistance";
    static constexpr const char* txtMiss = "txtMiss";
    static constexpr const char* txtHighSpeed = "txtHighSpeed";
    /// The crash panel's texts: the offer of a continue, or, with no reward
    /// break left, the plain way on to the results.
    static constexpr const char* txtCrashTitle = "txtCrashTitle";
    static constexpr const char* txtCrashOffer = "txtCrashOffer";
    static constexpr const char* txtCancel = "txtCancel";
    static constexpr const char* ContinueTitle = "CONTINUE?";
    static constexpr const char* ContinueOffer = "Watch a video and drive on with your score.";
    static constexpr const char* CancelCaption = "NO THANKS";
    static constexpr const char* WreckedTitle = "WRECKED";
    static constexpr const char* NoContinueOffer = "No continue left for this run.";
    static constexpr const char* ResultsCaption = "RESULTS";
    /// Game seconds between a crash and the crash panel.
    static constexpr float CrashPanelDelay = 1;

    /// The banner of the time-out ending ("TIME UP"), hidden otherwise.
    engine::Weak<engine::GameObject> timeUp;

    /// Starts up, then adds the presenter.
    void Awake() override;
    bool HandButton(engine::GameObject* btn) override;

    /// Crash ending: hides the driving panels and shows this screen over the
    /// still-running scene; the crash panel follows a game second later.
    void ShowPanel() override;
    /// Closes the screen; a crash panel still to come is called off.
    void HidePanel() override;
    /// The crash panel: banner up, game time stopped. Skipped when the run
    /// was continued in the meantime, so a running run is never frozen.
    void Show();
    /// Time-out ending: the driving panels go, the results panel comes at
    /// once under its "TIME UP" banner, game time stopped.
    void Show2();
    /// Declined to continue: the results panel takes the crash panel's place.
    void btnCancelActive();
    void UpdateOverInfo(int score, int coins, int hightScore, float dis, float miss,
                        float highSpeed);

private:
    void SetPanel(const char* key, bool shown);
    /// Where the content put NO THANKS, under CONTINUE.
    std::optional<engine::Vec2> crashedSize_;
};
