#include "screens/hud/RunMirror.h"

#include "engine/render/Camera.h"
#include "session/GameMgr.h"
#include "session/LineCarControl.h"

void RunMirror::SetCovered(bool covered) {
    GameMgr* mgr = GameMgr::Instance;
    LineCarControl* car = mgr ? mgr->lineCarControl.get() : nullptr;
    engine::GameObject* mirror = car ? car->backCamera.get() : nullptr;
    // The object itself belongs to the mirror setting; only its camera is held.
    if (auto* camera = mirror ? mirror->GetComponent<engine::Camera>() : nullptr)
        camera->SetEnabled(!covered);
}
