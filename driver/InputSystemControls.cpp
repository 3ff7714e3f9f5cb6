/*
 * Passes each control straight to the input system or the session, and does nothing while that
 * object is absent. Throttle and steering are written on every call, brake and boost only when
 * they change.
 */
#include "driver/InputSystemControls.h"

#include "session/GameMgr.h"
#include "session/InputSystem.h"

void InputSystemControls::Throttle(bool held) {
    if (auto* in = InputSystem::inputSystem) in->motorInput = held ? 1.0f : 0.0f;
}

void InputSystemControls::Brake(bool held) {
    auto* in = InputSystem::inputSystem;
    // Without an input system braking_ keeps its old value, so a later call still sends the
    // change.
    if (!in || held == braking_) return;
    braking_ = held;
    in->Brake(held);
}

void InputSystemControls::SteerLeft(bool held) {
    if (auto* in = InputSystem::inputSystem) in->left = held;
}

void InputSystemControls::SteerRight(bool held) {
    if (auto* in = InputSystem::inputSystem) in->right = held;
}

void InputSystemControls::Boost(bool held) {
    GameMgr* mgr = GameMgr::Instance;
    if (!mgr || held == boosting_) return;
    boosting_ = held;
    // The boost button sets the flag, then tells the session, on press and release.
    mgr->useFull = held;
    mgr->CarFull(held);
}
