#include "screens/hud/GameInfoView.h"

#include "engine/log/Debug.h"
#include "screens/framework/NumberFormat.h"
#include "screens/hud/GameInfoViewPresenter.h"

void GameInfoView::Awake() {
    ViewMono::Awake();
    gameObject()->AddComponent<GameInfoViewPresenter>();
}

engine::GameObject* GameInfoView::Widget(const std::string& key) const {
    if (engine::Text* t = GetText(key)) return t->gameObject();
    if (engine::Image* i = GetImage(key)) return i->gameObject();
    engine::Debug::LogError("{}: the panel has no widget '{}'", gameObject()->name, key);
    return nullptr;
}

void GameInfoView::SetCurrentSpeed(float speed) {
    SetText(txtCurrentSpeed, NumberFormat::Truncated(speed));
}

void GameInfoView::SetGear(int gear) {
    SetText(txtCurrentGear, NumberFormat::Int(static_cast<long long>(gear) + 1));
}

void GameInfoView::SetScore(int score) {
    SetText(txtScore, NumberFormat::Int(score));
    if (engine::GameObject* effect = Widget(txtPassScore)) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void GameInfoView::SetTime(int t) {
    SetText(txtTime, NumberFormat::Int(t));
}

void GameInfoView::SetDistance(float f) {
    SetText(txtDis, NumberFormat::RoundedEven(f, 2));
}

void GameInfoView::SetHighSpeedOnce(float f) {
    SetText(txtHighSpeed, NumberFormat::RoundedEven(f, 1));
}

void GameInfoView::ShowOrHideHighSpeed(bool b) {
    engine::GameObject* badge = Widget(imgHighSpeed);
    if (badge && badge->activeSelf() != b) badge->SetActive(b);
}

void GameInfoView::ShowTimeOrDisantce(bool b) {
    if (engine::GameObject* clock = Widget(imgTime)) clock->SetActive(b);
}

void GameInfoView::SetImgTimeBgColor(engine::Color c) {
    if (engine::Image* bg = GetImage(imgTimeBg))
        bg->color = c;
    else
        engine::Debug::LogError("{}: the panel has no image '{}'", gameObject()->name, imgTimeBg);
}
