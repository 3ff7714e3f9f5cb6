#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/ChangeClock.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyRouter.h"
#include "engine/log/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiContext.h"

namespace engine {

namespace {

bool IsAncestorOrSelf(const GameObject* a, const GameObject* of) {
    for (const GameObject* g = of; g; g = g->parentObject())
        if (g == a) return true;
    return false;
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* g = a; g; g = g->parentObject())
        if (IsAncestorOrSelf(g, b)) return g;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- canvases

void EventSystem::AddCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
    sortStale_ = true;
}

void EventSystem::RemoveCanvas(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
    sortStale_ = true;
}

const std::vector<Canvas*>& EventSystem::SortedCanvases() {
    bool stale = sortStale_ || sortedAt_ != HierarchyClock::now();
    for (std::size_t i = 0; !stale && i < sorted_.size(); ++i)
        stale = sorted_[i]->sortingOrder != sortedOrders_[i];
    if (stale) {
        sorted_ = Canvas::SortCanvases(canvases_);
        sortedOrders_.clear();
        for (Canvas* c : sorted_)
            sortedOrders_.push_back(c->sortingOrder);
        sortedAt_ = HierarchyClock::now();
        sortStale_ = false;
    }
    // Asked by every hit test and every frame: the list is rewritten only
    // where a canvas came or went.
    std::size_t n = 0;
    for (Canvas* c : sorted_) {
        const GameObject* go = c->gameObject();
        if (!(c->enabled() && go && go->activeInHierarchy() && !c->IsDestroying())) continue;
        if (n == active_.size())
            active_.push_back(c);
        else if (active_[n] != c)
            active_[n] = c;
        ++n;
    }
    active_.resize(n);
    return active_;
}

// ---------------------------------------------------------------- hit tests

namespace {
// Calls hit(graphic) for every shown raycast target under p, topmost first,
// until it returns false. Each canvas is put on the screen once, before the
// first of its graphics is asked, rather than by every graphic asked.
template <typename F>
void WalkHits(const std::vector<Canvas*>& canvases, Vec2 p, F&& hit) {
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const Canvas* placed = nullptr;
        const bool on = (*c)->VisitTopmostFirst([&](Graphic* g) {
            if (!g->raycastTarget || !Canvas::Shown(g)) return true;
            if (!placed) {
                (*c)->PlaceOnScreen();
                placed = *c;
            }
            return !(g->Raycast(p, placed) && !hit(g));
        });
        if (!on) return;
    }
}
}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 p) const {
    std::vector<Graphic*> hits;
    WalkHits(Canvas::ActiveCanvases(), p, [&](Graphic* g) {
        hits.push_back(g);
        return true;
    });
    return hits;
}

Graphic* EventSystem::Raycast(Vec2 p) const {
    Graphic* top = nullptr;
    WalkHits(Canvas::ActiveCanvases(), p, [&](Graphic* g) {
        top = g;
        return false;
    });
    return top;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (auto& [id, d] : pointers_)
        if ((pointerId < 0 || id == pointerId) && d.pointerEnter) return true;
    return false;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- selection

void EventSystem::SetSelectedGameObject(GameObject* go, PointerEventData* eventData) {
    if (selecting_) {
        Debug::LogError("SetSelectedGameObject called while a selection change is in progress");
        return;
    }
    if (go == selected_.get()) return;
    selecting_ = true;
    PointerEventData none;
    PointerEventData& d = eventData ? *eventData : none;
    GameObject* old = selected_.get();
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(d); });
    selected_ = go;
    ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(d); });
    selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* hit, PointerEventData& d) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr, &d);
}

void EventSystem::SendUpdateSelected() {
    GameObject* sel = selected_.get();
    if (!sel) return;
    // Every frame while a button stays selected (the last pedal pressed, say):
    // its handlers are found once, not by asking each of its components.
    // A new object takes a stamp newer than any before it, so the pair
    // never mistakes a new object at a freed one's address for it.
    if (sel != updateListedFor_ || sel->treeChangedAt() != updateListedAt_) {
        updateTargets_.clear();
        for (auto& c : sel->components())
            if (Component::IsA<IUpdateSelectedHandler>(c.get()))
                updateTargets_.push_back(
                    {c.get(), ExecuteEvents::HandlerIn<IUpdateSelectedHandler>(c.get())});
        updateListedFor_ = sel;
        updateListedAt_ = sel->treeChangedAt();
    }
    if (!sel->activeInHierarchy() || sel->IsDestroying()) return;
    IUpdateSelectedHandler* only = nullptr;
    int receiving = 0;
    for (const UpdateTarget& t : updateTargets_) {
        const Component* c = t.component;
        if (c->enabled() && c->gameObject()->activeInHierarchy() && !c->IsDestroying()) {
            only = t.handler;
            ++receiving;
        }
    }
    if (receiving == 0) return;
    PointerEventData d;
    if (receiving == 1) {
        only->OnUpdateSelected(d);
        return;
    }
    // Several: delivered as to any object, where a handler may change the others.
    ExecuteEvents::Execute<IUpdateSelectedHandler>(
        sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(d); });
}

// ---------------------------------------------------------------- pointers

void EventSystem::UpdateHit(PointerEventData& d, Vec2 p) {
    d.delta = p - d.position;
    d.position = p;
    // The immediate-mode overlay sits above every canvas and keeps its taps.
    const GuiContext* gui = GuiContext::Current();
    Graphic* g = gui && gui->CoversPoint(Gui::ScreenToGuiPoint(p)) ? nullptr : Raycast(p);
    d.pointerCurrentRaycast = {g ? g->gameObject() : nullptr, p};
}

void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
    GameObject* old = d.pointerEnter.get();
    if (!newEnter || !old) {
        // Leaving everything (or entering from nowhere): exit whatever is still hovered.
        auto hovered = std::move(d.hovered);
        d.hovered.clear();
        // hovered runs from the outermost object inwards; the innermost leaves first.
        for (auto w = hovered.rbegin(); w != hovered.rend(); ++w)
            ExecuteEvents::Execute<IPointerExitHandler>(
                w->get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
        if (!newEnter) {
            d.pointerEnter.reset();
            return;
        }
        old = nullptr;
    }
    if (old == newEnter) return;
    GameObject* root = CommonRoot(old, newEnter);
    if (old) {
        for (GameObject* t = old; t && t != root; t = t->parentObject()) {
            Weak<GameObject> keep(t);
            ExecuteEvents::Execute<IPointerExitHandler>(
                t, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
            std::erase_if(d.hovered, [&](const Weak<GameObject>& w) { return !w || w == t; });
            if (!keep) break;
        }
    }
    d.pointerEnter = newEnter;
    // Kept between presses (the event system's own lists): nothing below
    // enters or exits again while the handlers run.
    std::vector<GameObject*>& chain = enterChain_;
    chain.clear();
    for (GameObject* t = newEnter; t && t != root; t = t->parentObject())
        chain.push_back(t);
    // Made room for at once: a finger's list is new at every press.
    d.hovered.reserve(d.hovered.size() + chain.size());
    for (auto t = chain.rbegin(); t != chain.rend(); ++t)
        d.hovered.emplace_back(*t);
    std::vector<Weak<GameObject>>& targets = enterTargets_;
    targets.assign(chain.begin(), chain.end());
    for (auto& w : targets)
        ExecuteEvents::Execute<IPointerEnterHandler>(
            w.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::HandleDown(PointerEventData& d, Vec2 p) {
    UpdateHit(d, p);
    d.delta = {};
    d.pressPosition = p;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.eligibleForClick = true;
    d.dragging = false;
    d.pressed = true;
    d.used = false;
    GameObject* hit = d.pointerCurrentRaycast.gameObject.get();
    HandleEnterExit(d, hit);
    hit = d.pointerCurrentRaycast.gameObject.get();  // an enter handler may have removed it
    DeselectIfSelectionChanged(hit, d);
    hit = d.pointerCurrentRaycast.gameObject.get();

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress = press;
    d.rawPointerPress = hit;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::HandleMove(PointerEventData& d, Vec2 p) {
    UpdateHit(d, p);
    HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.get());
    if (!d.pressed) return;
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        if (Vec2::Distance(d.pressPosition, p) < pixelDragThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (GameObject* press = d.pointerPress.get(); press && press != d.pointerDrag.get()) {
        // A drag taken by another object (a panel around a button) ends the press.
        ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(),
                                         [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::HandleUp(PointerEventData& d, Vec2 p) {
    UpdateHit(d, p);
    if (d.pressed) {
        GameObject* press = d.pointerPress.get();
        ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        GameObject* over = ExecuteEvents::GetEventHandler<IPointerClickHandler>(
            d.pointerCurrentRaycast.gameObject.get());
        press = d.pointerPress.get();
        if (press && press == over && d.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        if (d.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(),
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.pressed = false;
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.pointerDrag.reset();
    // A lifted finger is over nothing any more.
    HandleEnterExit(d, nullptr);
}

PointerEventData& EventSystem::Track(const PointerEvent& e) {
    auto [it, fresh] = pointers_.try_emplace(e.pointerId);
    if (fresh) {
        it->second.pointerId = e.pointerId;
        it->second.position = e.position;
    }
    return it->second;
}

void EventSystem::Process() {
    InputState* in = InputState::Current();
    if (in) in->Latch();
    // A resized window re-lays the canvases out before anything is hit. The
    // list is copied (placing may change what is active), into a vector kept
    // between frames.
    const std::vector<Canvas*>& active = Canvas::ActiveCanvases();
    placing_.assign(active.begin(), active.end());
    for (Canvas* c : placing_)
        c->PlaceOnScreen();
    SendUpdateSelected();
    if (!in) return;
    // Copied (a handler may queue more), into a list kept between frames.
    std::vector<PointerEvent>& events = events_;
    events.assign(in->pointerEvents().begin(), in->pointerEvents().end());
    for (const PointerEvent& e : events) {
        if (e.pointerId < KeyRouter::kFirstPointerId) ++devicePointerEvents_;
        switch (e.phase) {
            case PointerPhase::Down: {
                PointerEventData& d = Track(e);
                if (d.pressed) HandleUp(d, e.position);  // a lost release: end the old press first
                HandleDown(d, e.position);
                break;
            }
            case PointerPhase::Move:
                HandleMove(Track(e), e.position);
                break;
            case PointerPhase::Up: {
                auto it = pointers_.find(e.pointerId);
                if (it == pointers_.end()) break;  // a release without a press
                HandleUp(it->second, e.position);
                pointers_.erase(e.pointerId);
                break;
            }
        }
    }
}

}  // namespace engine
