/*
 * Passes calls from the session and the reward handler on to the info, control, pause and over
 * presenters. Each call looks its presenter up afresh through the static Instance, so nothing is
 * cached here and a scene change needs no new wiring. Install puts the object into both callers
 * and has to run before their calls can arrive.
 */
#include "screens/hud/RunScreens.h"

#include <memory>

#include "host/GameImp.h"
#include "screens/hud/GameInfoViewPresenter.h"
#include "screens/hud/GameViewPresenter.h"
#include "screens/over/OverViewPresenter.h"
#include "screens/pause/PauseViewPresenter.h"
#include "session/GameMgr.h"

namespace {

GameInfoViewPresenter* Info() {
    return GameInfoViewPresenter::Instance.get();
}
GameViewPresenter* Controls() {
    return GameViewPresenter::Instance.get();
}
PauseViewPresenter* Pause() {
    return PauseViewPresenter::Instance.get();
}
OverViewPresenter* Over() {
    return OverViewPresenter::Instance.get();
}

}  // namespace

// Repeated calls change nothing, because each dynamic_cast recognises a RunScreens already in its
// place. The two places are tested separately, so a missing session manager does not keep the
// reward handler from being served.
void RunScreens::Install() {
    // One object serves both seams, so the session and the reward handler
    // always see the same screens.
    std::shared_ptr<RunScreens> screens;
    if (GameMgr* mgr = GameMgr::Instance; mgr && !dynamic_cast<RunScreens*>(&mgr->Screens())) {
        screens = std::make_shared<RunScreens>();
        mgr->SetScreens(screens);
    }
    if (!dynamic_cast<RunScreens*>(&GameImp::Screens())) {
        // The pointer is still null here when there was no session manager or it already held a
        // RunScreens. The second object made then behaves just like the first, since the class has
        // no fields.
        if (!screens) screens = std::make_shared<RunScreens>();
        GameImp::SetScreens(screens);
    }
}

void RunScreens::UpdateCurrentSpeed(float speed) {
    if (auto* p = Info()) p->UpdateCurrentSpeed(speed);
}

void RunScreens::UpdateGear(int gear) {
    if (auto* p = Info()) p->UpdateGear(gear);
}

void RunScreens::UpdateHighSpeed(float seconds) {
    if (auto* p = Info()) p->UpdateHighSpeed(seconds);
}

void RunScreens::ShowOrHideHighSpeed(bool show) {
    if (auto* p = Info()) p->ShowOrHideHighSpeed(show);
}

void RunScreens::UpdateScore(int score) {
    if (auto* p = Info()) p->UpdateScore(score);
}

void RunScreens::UpdateTime(int time) {
    if (auto* p = Info()) p->UpdateTime(time);
}

void RunScreens::ShowTimeOrDisantce(bool timer) {
    if (auto* p = Info()) p->ShowTimeOrDisantce(timer);
}

void RunScreens::SetImgColorBgColor(engine::Color color) {
    if (auto* p = Info()) p->SetImgColorBgColor(color);
}

// The boost gauge belongs to the control screen, so this value goes to Controls() and not to
// Info() like the other running values.
void RunScreens::UpdateFull(float fuel) {
    if (auto* p = Controls()) p->UpdateFull(fuel);
}

void RunScreens::SetDefController() {
    if (auto* p = Pause()) p->SetDefController();
}

void RunScreens::UpdateOverInfo(int score, int coins, int hightScore, float dis, float miss,
                                float highspeed) {
    if (auto* p = Over()) p->UpdateOverInfo(score, coins, hightScore, dis, miss, highspeed);
}

// The two endings enter the over presenter by different methods: ShowPanel for a crash, Show when
// the time is up.
void RunScreens::ShowCrashOver() {
    if (auto* p = Over()) p->ShowPanel();
}

void RunScreens::ShowTimeOver() {
    if (auto* p = Over()) p->Show();
}

void RunScreens::ShowGameInfo() {
    if (auto* p = Info()) p->ShowPanel();
}

void RunScreens::ShowGameControl() {
    if (auto* p = Controls()) p->ShowPanel();
}

void RunScreens::HideOver() {
    if (auto* p = Over()) p->HidePanel();
}
