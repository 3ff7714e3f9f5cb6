/*
 * Waits for the run's start flag, then checks the stored mark and, if it is unset, saves it before
 * switching the panel on.
 */
#include "content/ui/RunHint.h"

#include "engine/storage/Storage.h"
#include "session/GameMgr.h"

void RunHint::Update() {
    if (done_) return;
    GameMgr* mgr = GameMgr::Instance;
    if (!mgr || !mgr->start) return;
    done_ = true;
    engine::FileStore& store = engine::Storage::Files();
    if (store.GetBool(STR_HINTSHOWN, false)) return;
    store.SetBool(STR_HINTSHOWN, true);
    store.Flush();
    if (engine::GameObject* p = panel.get()) p->SetActive(true);
}
