/*
 * Passes traffic questions and near-pass rewards to GameMgr. The instance is looked up on every
 * call and never stored, so a replaced or vanished session needs no new installation.
 */
#include "session/SessionTraffic.h"

#include <memory>

#include "session/GameMgr.h"

void SessionTraffic::Install() {
    if (!dynamic_cast<SessionTraffic*>(&TrafficSession::Current()))
        TrafficSession::Install(std::make_shared<SessionTraffic>());
}

float SessionTraffic::AiSpeed() const {
    return GameMgr::Instance ? GameMgr::Instance->aiSpeed : TrafficSession::AiSpeed();
}

bool SessionTraffic::Police() const {
    return GameMgr::Instance && GameMgr::Instance->police;
}

int SessionTraffic::AiNum() const {
    return GameMgr::Instance ? GameMgr::Instance->aiNum : TrafficSession::AiNum();
}

void SessionTraffic::SetTriggerScoreCar(engine::GameObject* zone) {
    if (GameMgr* session = GameMgr::Instance) session->triggerScoreCar = zone;
}

bool SessionTraffic::ScoreNearPass() {
    GameMgr* session = GameMgr::Instance;
    // The speed limit is inclusive, and the checks precede every change, so a refused pass leaves
    // score, coins and miss untouched.
    if (!session || session->currentSpeed < GameMgr::HighSpeed || session->over) return false;
    session->score += 5;
    session->coins += 14;
    session->miss += 1;
    session->UpdateScore();
    return true;
}
