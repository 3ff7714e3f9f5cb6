/*
 * Passes the run's figures on to the driving panel, one forwarding call per figure. Each call
 * tests the view first, so an update that finds none is dropped silently. Nothing is stored or
 * converted here: rounding and the skipping of unchanged text are left to GameInfoView.
 */
#include "screens/hud/GameInfoViewPresenter.h"

#include "screens/hud/RunScreens.h"

void GameInfoViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    // GameViewPresenter::InitPanel makes the same call, so neither presenter relies on the other
    // having started first.
    RunScreens::Install();
}

void GameInfoViewPresenter::UpdateCurrentSpeed(float speed) {
    if (GameInfoView* view = ViewComponent.get()) view->SetCurrentSpeed(speed);
}

void GameInfoViewPresenter::UpdateGear(int gear) {
    // The index goes on as it is: the view adds the 1.
    if (GameInfoView* view = ViewComponent.get()) view->SetGear(gear);
}

void GameInfoViewPresenter::UpdateScore(int score) {
    if (GameInfoView* view = ViewComponent.get()) view->SetScore(score);
}

void GameInfoViewPresenter::UpdateTime(int t) {
    if (GameInfoView* view = ViewComponent.get()) view->SetTime(t);
}

void GameInfoViewPresenter::UpdateDistance(float f) {
    if (GameInfoView* view = ViewComponent.get()) view->SetDistance(f);
}

void GameInfoViewPresenter::UpdateHighSpeed(float f) {
    if (GameInfoView* view = ViewComponent.get()) view->SetHighSpeedOnce(f);
}

void GameInfoViewPresenter::ShowOrHideHighSpeed(bool b) {
    if (GameInfoView* view = ViewComponent.get()) view->ShowOrHideHighSpeed(b);
}

void GameInfoViewPresenter::ShowTimeOrDisantce(bool b) {
    if (GameInfoView* view = ViewComponent.get()) view->ShowTimeOrDisantce(b);
}

void GameInfoViewPresenter::SetImgColorBgColor(engine::Color c) {
    if (GameInfoView* view = ViewComponent.get()) view->SetImgTimeBgColor(c);
}
