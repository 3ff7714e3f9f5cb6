/*
 * Rewrites the position saved in Start on each update, undoing other moves, until the summed frame
 * time exceeds 0.5 s.
 */
#include "traffic/TweenRight2Left.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

using namespace engine;

void TweenRight2Left::Start() {
    CurrTrans = transform();
    CurrPos = CurrTrans->localPosition;
}

void TweenRight2Left::Update() {
    if (IsComplete) return;
    tmpTime += Time::deltaTime();
    if (tmpTime > 0.5f)
        IsComplete = true;
    else
        CurrTrans->localPosition = CurrPos;
}
