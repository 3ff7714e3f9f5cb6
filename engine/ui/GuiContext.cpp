/*
 * Runs one immediate-mode pass: BeginFrame takes in the frame's pointer events, each DoButton call
 * claims presses and tests releases against them, and EndFrame stores who holds each pointer for
 * the next pass. The events and their claims are shared by all buttons of the pass, so call order
 * decides who gets a press. Recorded commands stay readable after EndFrame, until the next
 * BeginFrame clears them.
 */
#include "engine/ui/GuiContext.h"

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/input/InputState.h"
#include "engine/log/Debug.h"

namespace engine {

void GuiContext::BeginFrame() {
    commands_.clear();
    events_.clear();
    color = Color::white();
    depth = 0;
    fontSize = 14;
    nextId_ = 0;
    inPass_ = true;
    if (InputState* in = InputState::Current()) {
        float h = static_cast<float>(Screen::height());
        for (const PointerEvent& e : in->pointerEvents()) {
            PointerEvent flipped = e;
            flipped.position.y = h - e.position.y;
            events_.push_back({flipped, -1});
        }
    }
}

void GuiContext::EndFrame() {
    // Carry each pointer's holder over to the next frame.
    for (const FrameEvent& fe : events_) {
        int id = fe.event.pointerId;
        if (fe.event.phase == PointerPhase::Down) {
            // A press no button claimed also drops any older holder, so its release cannot click a
            // button.
            if (fe.claimedBy >= 0)
                hot_[id] = fe.claimedBy;
            else
                hot_.erase(id);
        } else if (fe.event.phase == PointerPhase::Up) {
            hot_.erase(id);
        }
    }
    inPass_ = false;
}

int GuiContext::OwnerBefore(std::size_t i) const {
    int pointer = events_[i].event.pointerId;
    // The newest earlier event of the same pointer decides, and hot_ only counts when this frame
    // has none. A tap with Down at index 0 and Up at index 1 thus finds its owner at index 0 and
    // clicks within one frame.
    for (std::size_t j = i; j-- > 0;) {
        const FrameEvent& fe = events_[j];
        if (fe.event.pointerId != pointer) continue;
        if (fe.event.phase == PointerPhase::Down) return fe.claimedBy;
        if (fe.event.phase == PointerPhase::Up) return -1;
    }
    auto it = hot_.find(pointer);
    return it == hot_.end() ? -1 : it->second;
}

bool GuiContext::CheckPass() {
    if (inPass_) return true;
    if (!warned_) {
        // Set once and not reset here, so repeated calls outside a pass log a single warning.
        warned_ = true;
        Debug::LogWarning("Gui calls only draw inside OnGUI");
    }
    return false;
}

bool GuiContext::DoButton(Rect rect, std::string_view text, GuiStyle style) {
    if (!CheckPass()) return false;
    // Ids are call positions starting at 0, so a hold carried over in hot_ finds its button again
    // only if that button is called at the same position next frame.
    int id = nextId_++;
    bool clicked = false;
    // The press of a pointer belongs to the first button called that contains it;
    // its release clicks that button if it comes up inside it.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        FrameEvent& fe = events_[i];
        if (fe.event.phase == PointerPhase::Down) {
            if (fe.claimedBy < 0 && rect.Contains(fe.event.position)) fe.claimedBy = id;
        } else if (fe.event.phase == PointerPhase::Up) {
            if (OwnerBefore(i) == id && rect.Contains(fe.event.position)) clicked = true;
        }
    }
    // Held down now if the last word on some pointer gives it to this button.
    bool pressed = false;
    // Replayed on a copy: hot_ must keep the state from before this frame, because later buttons
    // still read it through OwnerBefore. The -1 for a released or unclaimed pointer matches no id.
    std::map<int, int> owner = hot_;
    for (const FrameEvent& fe : events_) {
        if (fe.event.phase == PointerPhase::Down) owner[fe.event.pointerId] = fe.claimedBy;
        if (fe.event.phase == PointerPhase::Up) owner[fe.event.pointerId] = -1;
    }
    for (auto& [p, c] : owner)
        if (c == id) pressed = true;

    GuiDrawCommand cmd;
    cmd.kind = GuiDrawCommand::Kind::Button;
    cmd.rect = rect;
    cmd.text = std::string(text);
    cmd.alignment = TextAnchor::MiddleCenter;
    cmd.style = style;
    cmd.pressed = pressed;
    Add(std::move(cmd));
    return clicked;
}

void GuiContext::Add(GuiDrawCommand cmd) {
    if (!CheckPass()) return;
    // Multiplies rather than replaces, so a colour already set on the command is kept as a factor.
    cmd.color = cmd.color * color;
    cmd.depth = depth;
    if (cmd.kind != GuiDrawCommand::Kind::Texture) cmd.fontSize = fontSize;
    commands_.push_back(std::move(cmd));
}

bool GuiContext::CoversPoint(Vec2 p) const {
    if (inPass_) return false;  // only a finished pass is on screen
    return std::any_of(commands_.begin(), commands_.end(), [&](const GuiDrawCommand& c) {
        // Style is not tested, so an invisible GuiStyle::None button covers the point too.
        return c.kind == GuiDrawCommand::Kind::Button && c.rect.Contains(p);
    });
}

std::vector<GuiDrawCommand> GuiContext::CommandsInDrawOrder() const {
    std::vector<GuiDrawCommand> out = commands_;
    std::stable_sort(out.begin(), out.end(), [](const GuiDrawCommand& a, const GuiDrawCommand& b) {
        return a.depth > b.depth;
    });
    return out;
}

}  // namespace engine
