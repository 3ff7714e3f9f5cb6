/*
 * Compares the camera container's parent with the cockpit anchor in each late update and flips
 * both lists when the answer changes; shown_ starts at -1, so the first update applies a state.
 */
#include "content/models/CockpitView.h"

bool CockpitView::FromTheSeat() const {
    engine::Transform* c = container.get();
    engine::Transform* a = anchor.get();
    return c && a && c->parent() == a && c->gameObject()->activeInHierarchy();
}

void CockpitView::LateUpdate() {
    const int seat = FromTheSeat() ? 1 : 0;
    if (seat == shown_) return;
    shown_ = seat;
    for (auto& o : outside)
        if (engine::GameObject* go = o.get()) go->SetActive(!seat);
    for (auto& o : inside)
        if (engine::GameObject* go = o.get()) go->SetActive(seat);
}
