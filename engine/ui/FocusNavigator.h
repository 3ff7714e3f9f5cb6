#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/KeyRouter.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/FocusFrame.h"
#include "engine/ui/HoldRepeat.h"
#include "engine/ui/NavDirection.h"

namespace engine {

class GameObject;
class InputState;

/// The keyboard's and the pad's focus over the controls of the screen on top.
///
/// The controls it moves among are those a pointer could work right now:
/// interactable buttons, drop-downs and other Selectables, and the options of
/// an open drop-down list, whose centre a pointer would hit (so nothing under
/// a modal panel, a backdrop or the open list's blocker). A direction moves
/// to the nearest such control that way on screen; Tab moves through them in
/// reading order, wrapping. Submit presses the focused control with a finger
/// of its own on the control's centre and lifts it there when the key comes
/// up, so the control gets exactly the events (and plays exactly the sounds)
/// of a click.
///
/// The focus is drawn (FocusFrame) only once a direction, Tab or Submit was
/// used, and the first such key only shows it; a mouse or touch notification
/// hides it again. When the focused control goes away or is covered, the
/// focus goes back to the last control that lost it by being covered and is
/// uncovered again (the one that opened the window now closed), else to the
/// last control pressed (by Submit or a click) that is still on screen (the
/// one that opened a panel now closed), else to the chosen option of an open
/// list, else to the first of `preferred` on screen, else to the first
/// control in reading order.
///
/// The owner feeds it key changes and calls Update once a frame, before the
/// frame's UI events (a KeyRouter's Update is the place).
class FocusNavigator {
public:
    /// The newest navigator alive, or null.
    static FocusNavigator* Current() { return live_.empty() ? nullptr : live_.back(); }

    FocusNavigator();
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    /// Names of the controls a screen's focus starts on, most wanted first.
    std::vector<std::string> preferred;
    /// The finger Submit presses with.
    int pointerId = KeyRouter::kFirstPointerId + 900;

    /// Off (a run being driven): nothing is shown or pressed, a press under
    /// way is taken back without a click, and held directions and the focus
    /// are forgotten (it is still shown once back on if it was before).
    void SetEnabled(bool on, InputState& in);
    bool enabled() const { return enabled_; }
    /// While obj is active another part of the program works the keys over
    /// it (a window with a focus of its own): the navigator stands aside.
    void StandAsideWhile(GameObject* obj);
    bool standingAside() const;

    /// A direction key went down (one step now, more while held) or up.
    void Hold(NavDirection d, bool down);
    /// One step that way.
    void Step(NavDirection d);
    /// The next control in reading order (the previous one backwards).
    void Tab(bool backwards);
    /// The press key went down (a finger on the focused control) or up.
    void Submit(bool down, InputState& in);
    /// Once a frame: pointer use, held directions, the focus kept on a control.
    void Update(InputState& in);
    /// The focus is no longer drawn (it is kept for the next key).
    void Hide();

    GameObject* focused() const { return focus_.get(); }
    /// Whether the focus frame is drawn.
    bool shown() const { return shown_ && focus_ && frame_.shown(); }
    const FocusFrame& frame() const { return frame_; }

    /// Closes an open drop-down list without choosing (Escape over it, where
    /// a press on the back button might land on an option); false when none
    /// is open.
    static bool CloseOpenList();
    /// The controls a pointer could work now, in draw order.
    static std::vector<GameObject*> Candidates();
    /// Whether go is such a control.
    static bool Reachable(GameObject* go);
    /// The control that way from `from` (screen pixels) among candidates; null for none.
    static GameObject* Nearest(const Rect& from, NavDirection d,
                               const std::vector<GameObject*>& candidates,
                               const GameObject* skip = nullptr);
    /// Candidates in reading order: rows from the top, each left to right.
    static std::vector<GameObject*> ReadingOrder(std::vector<GameObject*> candidates);

private:
    bool Acting() const { return enabled_ && !standingAside(); }
    /// Shows the focus; true when it was already shown.
    bool Reveal();
    void Keep();
    GameObject* PickDefault(const std::vector<GameObject*>& candidates);
    void Lose();
    void CancelPress(InputState& in);
    void DrawFrame();

    static inline std::vector<FocusNavigator*> live_;
    bool enabled_ = true;
    bool shown_ = false;
    Weak<GameObject> focus_;
    std::vector<Weak<GameObject>> history_;
    std::vector<Weak<GameObject>> pressed_;
    std::vector<Weak<GameObject>> asideFor_;
    std::array<HoldRepeat, 4> held_{};
    bool pressing_ = false;
    Vec2 pressAt_;
    std::uint64_t pointerUses_ = 0;
    double lastTime_ = -1;
    FocusFrame frame_;
};

}  // namespace engine
