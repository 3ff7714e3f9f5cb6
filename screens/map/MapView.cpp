/*
 * Turns the names of pressed buttons into view events for MapViewPresenter and writes the
 * presenter's answers into texts, lock buttons and highlights. The map page and the mode page are
 * two images of one panel, and showing one hides the other. Numbered widgets are found by joining
 * a name prefix and an index, so the scene's object names must match the constants in the header.
 * Opening and closing the panel also switches the garage's car display.
 */
#include "screens/map/MapView.h"

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "screens/framework/NumberFormat.h"
#include "screens/map/MapViewPresenter.h"
#include "screens/popups/PopularizeViewPresenter.h"

void MapView::Awake() {
    ViewMono::Awake();
    gameObject()->AddComponent<MapViewPresenter>();
}

// The base class gets the first chance at the button. After that the result is true even for a
// name that matches nothing, so the caller cannot tell an unknown button from a handled one.
bool MapView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) return true;
    const std::string& name = btn->name;
    if (name == btnMap0) {
        Send(ViewEvent::SelectedMap, 0);
    } else if (name == btnMap1) {
        Send(ViewEvent::SelectedMap, 1);
    } else if (name == btnLocked0) {
        Send(ViewEvent::Locked, 0);
    } else if (name == btnLocked1) {
        Send(ViewEvent::Locked, 1);
    } else if (name == btnNext) {
        Send(ViewEvent::Next);
    } else if (name == btnType0) {
        Send(ViewEvent::SelectedType, 0);
    } else if (name == btnType1) {
        Send(ViewEvent::SelectedType, 1);
    } else if (name == btnType2) {
        Send(ViewEvent::SelectedType, 2);
    } else if (name == btnType3) {
        Send(ViewEvent::SelectedType, 3);
    } else if (name == btnBack1) {
        // Going back to the map page sends no event, so ShowScene does not run: locks, prices and
        // the map frame stay as they were last written.
        ShowImgScene();
        // The promotion stands beside the mode choice only.
        if (PopularizeViewPresenter* promo = PopularizeViewPresenter::Instance.get())
            promo->HidePanel();
    } else if (name == btnPlay) {
        Send(ViewEvent::LoadScene);
    } else if (name == btnBack) {
        Send(ViewEvent::Back);
    } else if (name == btnGetFree) {
        Send(ViewEvent::FreeCoins);
    }
    return true;
}

// The display is held weakly, so a missing or destroyed one makes this do nothing.
void MapView::SetCarDisplay(bool shown) {
    if (engine::GameObject* cars = carContatiner.get()) cars->SetActive(shown);
}

void MapView::ShowPanel() {
    ViewMono::ShowPanel();
    SetCarDisplay(false);
}

void MapView::HidePanel() {
    ViewMono::HidePanel();
    SetCarDisplay(true);
}

void MapView::ShowImgScene() {
    SetImageState(imgScene, true);
    SetImageState(imgType, false);
}

void MapView::ShowImgType() {
    SetImageState(imgType, true);
    SetImageState(imgScene, false);
}

// Needs both the image and the button. If either is missing, the error is logged and the highlight
// stays where it was.
void MapView::MoveOnto(const char* highlight, const std::string& button) {
    engine::Image* frame = GetImage(highlight);
    engine::Button* target = GetButton(button);
    if (!frame || !target) {
        engine::Debug::LogError("{}: no '{}' to move onto '{}'", gameObject()->name, highlight,
                                button);
        return;
    }
    frame->transform()->SetPosition(target->transform()->position());
}

// The index becomes part of the button's name: 1 gives "btnMap1", and the map frame moves onto
// that button.
void MapView::SetMapBgPos(int i) {
    MoveOnto(imgMapbg, btnMap + std::to_string(i));
}

void MapView::SetMapBg2Pos(int i) {
    MoveOnto(imgMapbg2, btnType + std::to_string(i));
}

void MapView::UpdatePlayCoins(int coins) {
    SetText(txtPlayerCoin, NumberFormat::Int(coins));
}

void MapView::UpdateImgLocked(int id, bool b) {
    SetButtonActive(btnLocked + std::to_string(id), b);
}

void MapView::UpdateTextPrice(int id, int price) {
    SetText(txtMapPrice + std::to_string(id), NumberFormat::Int(price));
}

// The presenter writes ids 0 to 2 only; the fourth mode has no record to show.
void MapView::UpdateTextScore(int id, int score) {
    SetText(txtTypeScore + std::to_string(id), NumberFormat::Int(score));
}
