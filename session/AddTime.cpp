/*
 * Flags the time bonus on GameMgr and tints the clock while a body is inside, then hides the
 * volume once the car has left it behind.
 */
#include "session/AddTime.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "session/GameMgr.h"
#include "session/LineCarControl.h"

void AddTime::OnTriggerEnter(engine::Collider*) {
    occupied_ = true;
    if (auto* mgr = GameMgr::Instance) {
        mgr->addTime = true;
        mgr->Screens().SetImgColorBgColor(engine::Color(0, 1, 0, 1));
    }
}

void AddTime::OnTriggerExit(engine::Collider*) {
    Leave();
}

void AddTime::OnDisable() {
    if (occupied_) Leave();
}

void AddTime::Leave() {
    occupied_ = false;
    if (auto* mgr = GameMgr::Instance) {
        mgr->addTime = false;
        mgr->Screens().SetImgColorBgColor(engine::Color(1, 1, 1, 1));
    }
}

void AddTime::Update() {
    GameMgr* mgr = GameMgr::Instance;
    LineCarControl* car = mgr ? mgr->lineCarControl.get() : nullptr;
    if (!car) return;
    // With the volume at z 100 and the car at 151 the difference is -51, so it hides; at 150 it
    // still stays.
    if (transform()->position().z - car->transform()->position().z < -KeepBehind)
        gameObject()->SetActive(false);
}
