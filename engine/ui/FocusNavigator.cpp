#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

constexpr std::size_t kHistory = 16;

// A control the focus may rest on: an interactable Selectable, or an option
// of an open drop-down list (not its blocker).
bool IsControl(GameObject* go) {
    if (auto* s = go->GetComponent<Selectable>())
        return s->isActiveAndEnabled() && s->interactable();
    if (auto* item = go->GetComponent<DropdownItem>())
        return item->isActiveAndEnabled() && item->index >= 0;
    return false;
}

// Puts go last on a list of controls to come back to, once, keeping the
// newest few.
void Remember(std::vector<Weak<GameObject>>& list, GameObject* go) {
    std::erase_if(list, [&](const Weak<GameObject>& w) { return !w || w.get() == go; });
    list.emplace_back(go);
    if (list.size() > kHistory) list.erase(list.begin());
}

Vec2 Axis(NavDirection d) {
    switch (d) {
        case NavDirection::Up:
            return {0, 1};
        case NavDirection::Down:
            return {0, -1};
        case NavDirection::Left:
            return {-1, 0};
        case NavDirection::Right:
            break;
    }
    return {1, 0};
}

// The gap between two intervals; 0 where they overlap.
float Gap(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::max(a0, b0) - std::min(a1, b1));
}

}  // namespace

FocusNavigator::FocusNavigator() {
    live_.push_back(this);
}

FocusNavigator::~FocusNavigator() {
    std::erase(live_, this);
}

// ---------------------------------------------------------------- candidates

bool FocusNavigator::Reachable(GameObject* go) {
    if (!go || !go->activeInHierarchy() || go->IsDestroying() || !IsControl(go)) return false;
    EventSystem* es = EventSystem::Current();
    if (!es) return false;
    const Rect r = RectTransform::ScreenRectOf(go);
    if (r.width <= 0 || r.height <= 0) return false;
    const Vec2 c = r.center();
    if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(Screen::width()) ||
        c.y > static_cast<float>(Screen::height()))
        return false;
    // The immediate-mode overlay keeps the taps it covers.
    if (const GuiContext* gui = GuiContext::Current();
        gui && gui->CoversPoint(Gui::ScreenToGuiPoint(c)))
        return false;
    Graphic* hit = es->Raycast(c);
    if (!hit) return false;
    GameObject* h = hit->gameObject();
    return ExecuteEvents::GetEventHandler<IPointerClickHandler>(h) == go ||
           ExecuteEvents::GetEventHandler<IPointerDownHandler>(h) == go;
}

std::vector<GameObject*> FocusNavigator::Candidates() {
    std::vector<GameObject*> out;
    std::vector<GameObject*> seen;
    for (Canvas* c : std::vector<Canvas*>(Canvas::ActiveCanvases()))
        for (const Canvas::Drawn& d : c->drawList()) {
            Graphic* g = d.graphic;
            if (!g->raycastTarget || !Canvas::Shown(g)) continue;
            GameObject* h = ExecuteEvents::GetEventHandler<IPointerClickHandler>(g->gameObject());
            if (!h || std::find(seen.begin(), seen.end(), h) != seen.end()) continue;
            seen.push_back(h);
            if (Reachable(h)) out.push_back(h);
        }
    return out;
}

bool FocusNavigator::CloseOpenList() {
    for (GameObject* go : Candidates())
        if (auto* item = go->GetComponent<DropdownItem>())
            if (Dropdown* dd = item->dropdown.get(); dd && dd->IsExpanded()) {
                dd->Hide();
                return true;
            }
    return false;
}

GameObject* FocusNavigator::Nearest(const Rect& from, NavDirection d,
                                    const std::vector<GameObject*>& candidates,
                                    const GameObject* skip) {
    const Vec2 axis = Axis(d);
    const bool across = axis.x != 0;  // a move along x
    const bool forward = axis.x + axis.y > 0;
    // The best control in line with the focus (overlapping it across the
    // way) and the best out of line, each with its near edge's distance and
    // the out-of-line one's far edge distance.
    struct Pick {
        GameObject* go = nullptr;
        float score = 0, near = 0, far = 0;
    } inLine, outOfLine;
    for (GameObject* go : candidates) {
        if (go == skip) continue;
        const Rect r = RectTransform::ScreenRectOf(go);
        const Vec2 v = r.center() - from.center();
        const float along = v.x * axis.x + v.y * axis.y;
        if (along <= 1) continue;
        // From the focus's far edge to the control's near edge: a control
        // that starts before the focus ends lies beside or below it, not that
        // way (a small overlap passes).
        const float edge = across ? (forward ? r.x - from.xMax() : from.x - r.xMax())
                                  : (forward ? r.y - from.yMax() : from.y - r.yMax());
        const float size = across ? std::min(r.width, from.width) : std::min(r.height, from.height);
        if (edge < -0.1f * size) continue;
        const float gap = across ? Gap(r.y, r.yMax(), from.y, from.yMax())
                                 : Gap(r.x, r.xMax(), from.x, from.xMax());
        // Further out of line than that way is not that way.
        if (gap >= along) continue;
        // The nearer edge to edge, out of line counting double; among equals
        // the better centred.
        const float offset = std::fabs(across ? v.y : v.x);
        const float score = std::max(0.0f, edge) + 2 * gap + 0.25f * offset;
        Pick& pick = gap <= 0 ? inLine : outOfLine;
        if (!pick.go || score < pick.score)
            pick = {go, score, edge, edge + (across ? r.width : r.height)};
    }
    if (!inLine.go || !outOfLine.go) return inLine.go ? inLine.go : outOfLine.go;
    // Along a row the control in line wins however near one out of line is
    // (Left stays on the row rather than climbing to a button above it). Up
    // and down it wins unless it lies beyond the whole of the other one (a
    // panel just above is nearer than a far button straight up).
    if (across || inLine.near < outOfLine.far) return inLine.go;
    return inLine.score <= outOfLine.score ? inLine.go : outOfLine.go;
}

std::vector<GameObject*> FocusNavigator::ReadingOrder(std::vector<GameObject*> candidates) {
    // Rows are bands of the screen's height, so controls a few pixels out of
    // line still read as one row.
    const float band = std::max(1.0f, static_cast<float>(Screen::height()) / 48);
    auto key = [&](GameObject* go) {
        const Rect r = RectTransform::ScreenRectOf(go);
        return std::make_tuple(-std::floor(r.center().y / band), r.center().x);
    };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](GameObject* a, GameObject* b) { return key(a) < key(b); });
    return candidates;
}

// ---------------------------------------------------------------- the focus

void FocusNavigator::StandAsideWhile(GameObject* obj) {
    std::erase_if(asideFor_, [](const Weak<GameObject>& w) { return !w; });
    if (obj) asideFor_.emplace_back(obj);
}

bool FocusNavigator::standingAside() const {
    return std::any_of(asideFor_.begin(), asideFor_.end(), [](const Weak<GameObject>& w) {
        return w && w->activeInHierarchy() && !w->IsDestroying();
    });
}

GameObject* FocusNavigator::PickDefault(const std::vector<GameObject*>& candidates) {
    auto has = [&](GameObject* go) {
        return std::find(candidates.begin(), candidates.end(), go) != candidates.end();
    };
    for (std::size_t i = history_.size(); i-- > 0;) {
        GameObject* go = history_[i].get();
        if (go && has(go)) {
            history_.resize(i);
            return go;
        }
    }
    for (std::size_t i = pressed_.size(); i-- > 0;) {
        GameObject* go = pressed_[i].get();
        if (go && has(go)) {
            pressed_.resize(i + 1);
            return go;
        }
    }
    for (GameObject* go : candidates)
        if (auto* item = go->GetComponent<DropdownItem>())
            if (Dropdown* dd = item->dropdown.get(); dd && item->index == dd->value()) return go;
    for (const std::string& name : preferred)
        for (GameObject* go : candidates)
            if (go->name == name) return go;
    std::vector<GameObject*> order = ReadingOrder(candidates);
    return order.empty() ? nullptr : order.front();
}

void FocusNavigator::Lose() {
    GameObject* go = focus_.get();
    focus_.reset();
    // Only a control still there, under a window or a list, is one to come
    // back to; one whose screen closed is not.
    if (!go || !go->activeInHierarchy() || go->IsDestroying()) return;
    Remember(history_, go);
}

void FocusNavigator::Keep() {
    if (focus_ && !Reachable(focus_.get())) Lose();
    if (shown_ && !focus_) focus_ = PickDefault(Candidates());
}

bool FocusNavigator::Reveal() {
    Keep();
    const bool was = shown_ && focus_;
    shown_ = true;
    if (!focus_) focus_ = PickDefault(Candidates());
    DrawFrame();
    return was;
}

void FocusNavigator::Hide() {
    shown_ = false;
    frame_.Hide();
}

void FocusNavigator::DrawFrame() {
    GameObject* go = focus_.get();
    if (Acting() && shown_ && go)
        frame_.Show(RectTransform::ScreenRectOf(go));
    else
        frame_.Hide();
}

// ---------------------------------------------------------------- keys

void FocusNavigator::Step(NavDirection d) {
    if (!Acting() || !Reveal()) return;
    GameObject* from = focus_.get();
    if (GameObject* to = Nearest(RectTransform::ScreenRectOf(from), d, Candidates(), from))
        focus_ = to;
    DrawFrame();
}

void FocusNavigator::Tab(bool backwards) {
    if (!Acting() || !Reveal()) return;
    std::vector<GameObject*> order = ReadingOrder(Candidates());
    if (order.empty()) return;
    const int n = static_cast<int>(order.size());
    auto at = std::find(order.begin(), order.end(), focus_.get());
    int i = at == order.end() ? 0 : static_cast<int>(at - order.begin()) + (backwards ? -1 : 1);
    focus_ = order[static_cast<std::size_t>((i % n + n) % n)];
    DrawFrame();
}

void FocusNavigator::Hold(NavDirection d, bool down) {
    HoldRepeat& h = held_[static_cast<std::size_t>(d)];
    if (down == h.held()) return;
    h.Set(down);
    if (down) Step(d);
}

void FocusNavigator::Submit(bool down, InputState& in) {
    if (!down) {
        if (!pressing_) return;
        // Lifted where it went down: over the same control that is a click.
        in.PushPointer(pointerId, PointerPhase::Up, pressAt_);
        pressing_ = false;
        return;
    }
    if (!Acting() || pressing_ || !Reveal()) return;
    GameObject* go = focus_.get();
    if (!go) return;
    pressAt_ = RectTransform::ScreenRectOf(go).center();
    pressing_ = true;
    Remember(pressed_, go);
    in.PushPointer(pointerId, PointerPhase::Down, pressAt_);
}

void FocusNavigator::CancelPress(InputState& in) {
    if (!pressing_) return;
    // Off the control first, so lifting the finger clicks nothing.
    const Vec2 away{-1e6f, -1e6f};
    in.PushPointer(pointerId, PointerPhase::Move, away);
    in.PushPointer(pointerId, PointerPhase::Up, away);
    pressing_ = false;
}

void FocusNavigator::SetEnabled(bool on, InputState& in) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on) return;
    // What comes after (a run being driven) is a new start: the screen that
    // turns it back on starts on its own first control.
    focus_.reset();
    history_.clear();
    pressed_.clear();
    CancelPress(in);
    for (HoldRepeat& h : held_)
        h.Set(false);
    frame_.Hide();
}

void FocusNavigator::Update(InputState& in) {
    const double now = TimeState::Current() ? Time::unscaledTime() : 0;
    const float dt = lastTime_ < 0 ? 0 : static_cast<float>(now - lastTime_);
    lastTime_ = now;
    if (!Acting()) {
        CancelPress(in);
        frame_.Hide();
        return;
    }
    if (EventSystem* es = EventSystem::Current(); es && es->devicePointerEvents() != pointerUses_) {
        pointerUses_ = es->devicePointerEvents();
        // The mouse took over: no frame over its screen. Its last pick is
        // where the keys go on from.
        Hide();
        if (GameObject* sel = es->currentSelectedGameObject(); sel && sel != focus_.get())
            if (Reachable(sel)) {
                focus_ = sel;
                Remember(pressed_, sel);
            }
    }
    for (std::size_t i = 0; i < held_.size(); ++i)
        for (int n = held_[i].Advance(dt); n > 0; --n)
            Step(static_cast<NavDirection>(i));
    Keep();
    DrawFrame();
}

}  // namespace engine
