/*
 * Translates the main menu's button names into events for MenuViewPresenter and restarts the game
 * clock when the panel is set up. The presenter is added in Start, and its own setup then decides
 * which screen opens.
 */
#include "screens/menu/MenuView.h"

#include "engine/time/Time.h"
#include "screens/menu/MenuViewPresenter.h"

void MenuView::InitPanel() {
    ViewMono::InitPanel();
    engine::Time::SetTimeScale(1);
}

void MenuView::Start() {
    // The test keeps a presenter already on the object from being joined by a second one, which
    // would answer each button again.
    if (!gameObject()->GetComponent<MenuViewPresenter>())
        gameObject()->AddComponent<MenuViewPresenter>();
}

bool MenuView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) return true;
    const std::string& name = btn->name;
    if (name == btnPlay) {
        Send(ViewEvent::Next);
        // The presenter opens the garage; the menu steps aside itself.
        HidePanel();
    } else if (name == btnSet) {
        Send(ViewEvent::Set);
    } else if (name == btnRank) {
        Send(ViewEvent::Rank);
    } else if (name == btnLevel) {
        Send(ViewEvent::Level);
    } else if (name == btnRate) {
        Send(ViewEvent::Rate);
    } else if (name == btnShare) {
        Send(ViewEvent::Share);
    } else if (name == btnGetFree) {
        Send(ViewEvent::FreeCoins);
    } else if (name == btnMore) {
        Send(ViewEvent::MoreGame);
    } else if (name == btnExit) {
        Send(ViewEvent::Exit);
    } else if (name == btnGame1) {
        Send(ViewEvent::Game1);
    }
    // Unknown names count as handled too, once the base class has declined them.
    return true;
}
