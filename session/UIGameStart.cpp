/*
 * One coroutine shows the images in turn, then sets the game's start flag and the traffic pool
 * going.
 */
#include "session/UIGameStart.h"

#include "engine/time/Time.h"
#include "session/GameMgr.h"
#include "traffic/PoolW.h"

void UIGameStart::Start() {
    StartCoroutine(CountDown());
}

void UIGameStart::ShowOnly(const engine::Weak<engine::GameObject>& shown) {
    // Compared by address, so the argument must be one of the three members, not a copy.
    for (auto* image : {&g1, &g2, &g3})
        if (auto* go = image->get()) go->SetActive(image == &shown);
}

engine::Coroutine UIGameStart::CountDown() {
    // The waits count game time and would not end at scale 0.
    engine::Time::SetTimeScale(1);
    ShowOnly(g1);
    co_await engine::WaitForSeconds{Step};
    ShowOnly(g2);
    co_await engine::WaitForSeconds{Step};
    ShowOnly(g3);
    co_await engine::WaitForSeconds{Step};
    if (auto* mgr = GameMgr::Instance) mgr->start = true;
    if (auto* pool = PoolW::Instance) pool->Init();
    if (auto* go = g3.get()) go->SetActive(false);
    gameObject()->SetActive(false);
}
