/*
 * Runs the end of a drive in two stages, a crash panel that may offer to continue and then the
 * results. ShowPanel clears the HUD and starts a timer; when it ends, Show raises the crash panel
 * and freezes the clock. Cancelling leads through a full-screen ad to btnCancelActive, which swaps
 * in the results, while Show2 opens the results directly. HidePanel stops the timer and uncovers
 * the mirror for a run that goes on.
 */
#include "screens/over/OverView.h"

#include "engine/ui/RectTransform.h"

#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "host/AdsManager.h"
#include "screens/framework/NumberFormat.h"
#include "screens/hud/GameInfoViewPresenter.h"
#include "screens/hud/GameViewPresenter.h"
#include "screens/hud/RunMirror.h"
#include "screens/over/OverViewPresenter.h"
#include "session/GameMgr.h"

void OverView::Awake() {
    ViewMono::Awake();
    gameObject()->AddComponent<OverViewPresenter>();
}

bool OverView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) return true;
    const std::string& name = btn->name;
    if (name == btnRestart) {
        Send(ViewEvent::Restart);
    } else if (name == btnFree) {
        Send(ViewEvent::FreeCoins);
    } else if (name == btnRate) {
        Send(ViewEvent::Rate);
    } else if (name == btnShare) {
        Send(ViewEvent::Share);
    } else if (name == btnRank) {
        Send(ViewEvent::Rank);
    } else if (name == btnLevel) {
        Send(ViewEvent::Achievement);
    } else if (name == btnTG) {
        Send(ViewEvent::Game3);
    } else if (name == btnMenu) {
        // The banner raised by Show is taken down before the scene changes. The time scale may
        // still be 0 here; MenuView::InitPanel sets it back to 1.
        AdsManager::HideBanner();
        engine::SceneManager::LoadScene(0);
    } else if (name == btnCancel) {
        // The ad's callback may come after this screen is destroyed. The weak reference then
        // yields null and the callback does nothing.
        engine::Weak<OverView> self(this);
        AdsManager::ShowFullAds(
            [self] {
                if (OverView* v = self.get()) v->btnCancelActive();
            },
            true);
    }
    return true;
}

void OverView::SetPanel(const char* key, bool shown) {
    if (engine::Image* panel = GetImage(key))
        panel->gameObject()->SetActive(shown);
    else
        engine::Debug::LogError("{}: the game-over screen has no panel '{}'", gameObject()->name,
                                key);
}

void OverView::ShowPanel() {
    if (GameInfoViewPresenter* info = GameInfoViewPresenter::Instance.get()) info->HidePanel();
    if (GameViewPresenter* controls = GameViewPresenter::Instance.get()) controls->HidePanel();
    // A run continued after an earlier crash left the crash panel up; it
    // must come back only when the new crash has had its second.
    SetPanel(imgCrashed, false);
    RunMirror::SetCovered(true);
    ViewMono::ShowPanel();
    // Drops a timer still waiting from an earlier call, so that only the newest crash raises the
    // panel.
    CancelInvoke();
    engine::Weak<OverView> self(this);
    Invoke(
        [self] {
            if (OverView* v = self.get()) v->Show();
        },
        CrashPanelDelay);
}

void OverView::HidePanel() {
    // A timer left running could call Show after the screen has been hidden.
    CancelInvoke();
    ViewMono::HidePanel();
    // Continued: back to driving, with the mirror as the settings have it.
    RunMirror::SetCovered(false);
}

void OverView::Show() {
    // The run may have been continued while the timer was waiting; the panel and the freeze must
    // not hit a run that is going on. Without a session manager the panel is shown regardless.
    if (GameMgr* mgr = GameMgr::Instance; mgr && !mgr->runEnded()) return;
    AdsManager::ShowBanner();
    // No reward break left (the host's cap): no continue to offer, and the
    // panel says so.
    const bool canContinue = AdsManager::HasRewardAds();
    if (engine::Button* b = GetButton(btnFree)) b->gameObject()->SetActive(canContinue);
    SetText(txtCrashTitle, canContinue ? ContinueTitle : WreckedTitle);
    SetText(txtCrashOffer, canContinue ? ContinueOffer : NoContinueOffer);
    SetText(txtCancel, canContinue ? CancelCaption : ResultsCaption);
    // Without CONTINUE the panel closes up round its one button, by the
    // room CONTINUE took above it.
    engine::Button* free = GetButton(btnFree);
    engine::Button* cancel = GetButton(btnCancel);
    engine::Image* crashed = GetImage(imgCrashed);
    // The closing up needs all three widgets and their rect transforms. If one is missing, the
    // panel keeps its size but still opens.
    if (free && cancel && crashed) {
        auto* panelRt = engine::RectTransform::Of(crashed->gameObject());
        auto* cancelRt = engine::RectTransform::Of(cancel->gameObject());
        auto* freeRt = engine::RectTransform::Of(free->gameObject());
        if (panelRt && cancelRt && freeRt) {
            // The size is remembered once, before the first change. Each later call starts from
            // it, so the panel does not shrink further every time and gets its full height back
            // when a continue is offered again.
            if (!crashedSize_) crashedSize_ = panelRt->sizeDelta();
            engine::Vec2 size = *crashedSize_;
            // The height lost is the distance between the two buttons. With CONTINUE at y 40 and
            // cancel at y -60, a panel 400 high becomes 300.
            if (!canContinue)
                size.y -= freeRt->anchoredPosition().y - cancelRt->anchoredPosition().y;
            panelRt->SetSizeDelta(size);
        }
    }
    SetPanel(imgCrashed, true);
    // HidePanel does not undo this freeze, so whoever continues the run has to restart the clock.
    engine::Time::SetTimeScale(0);
}

void OverView::Show2() {
    // The results stand alone, as after a crash: no HUD shows behind them.
    if (GameInfoViewPresenter* info = GameInfoViewPresenter::Instance.get()) info->HidePanel();
    if (GameViewPresenter* controls = GameViewPresenter::Instance.get()) controls->HidePanel();
    RunMirror::SetCovered(true);
    // The panel object is switched on directly because this class's ShowPanel would also start the
    // crash timer.
    if (engine::GameObject* panel = Panel()) panel->SetActive(true);
    if (engine::GameObject* banner = timeUp.get()) banner->SetActive(true);
    SetPanel(imgBroken, false);
    SetPanel(imgOver, true);
    engine::Time::SetTimeScale(0);
}

// Runs from the ad's callback and only swaps the two panels; the clock stays as Show left it.
void OverView::btnCancelActive() {
    SetPanel(imgCrashed, false);
    SetPanel(imgOver, true);
}

// Writes the texts without touching what is visible, so the results can be filled in before their
// panel opens.
void OverView::UpdateOverInfo(int score, int coins, int hightScore, float dis, float miss,
                              float highSpeed) {
    SetText(txtScore, NumberFormat::Int(score));
    SetText(txtCoins, NumberFormat::Int(coins));
    SetText(txtHightScore, NumberFormat::Int(hightScore));
    SetText(txtDistance, NumberFormat::RoundedEven(dis, 1));
    SetText(txtMiss, NumberFormat::General(miss));
    SetText(txtHighSpeed, NumberFormat::RoundedEven(highSpeed, 1));
}
