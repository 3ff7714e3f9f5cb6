/*
 * Gives UI tests an engine with a canvas, helpers that place widgets and queue pointer events, and
 * components that write the notifications they receive as text. A test builds widgets, attaches
 * recorders, queues events with Down, Move and Up, then calls Step to run one frame and read the
 * result. The recorders made by one fixture share its log, so entries from different objects stand
 * in the order they arrived.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/InputState.h"
#include "engine/math/Rect.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

/// Writes every pointer notification it receives as "kind name pointer".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // The log is borrowed, not owned, and must outlive every notification.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }
    void OnPointerEnter(PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(PointerEventData& d) override { Note("exit", d); }

protected:
    // Pointer 0 pressed on an object named Ok gives "down Ok 0".
    void Note(const char* what, const PointerEventData& d) {
        log_->push_back(std::string(what) + " " + gameObject()->name + " " +
                        std::to_string(d.pointerId));
    }

private:
    std::vector<std::string>* log_;
};

/// A Recorder that also takes drags.
class DragRecorder : public Recorder,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using Recorder::Recorder;
    void OnBeginDrag(PointerEventData& d) override { Note("begindrag", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("enddrag", d); }
};

/// An engine with one 1280 x 720 canvas; widgets are placed by their
/// bottom-left corner in reference units.
class UiTest : public ::testing::Test {
protected:
    // A fixture that overrides this must call it before using Widget, whose default parent is the
    // canvas made here.
    void SetUp() override {
        Screen::SetSize(1280, 720);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    // The size is set through a static call and not held by the fixture, so a test that changed it
    // would otherwise pass it on to the next.
    void TearDown() override { Screen::SetSize(1280, 720); }

    GameObject* Widget(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, (parent ? parent : canvasObject)->transform());
        // Anchors and pivot are all at the bottom-left, so r is measured from the parent's corner:
        // {20, 20} inside a parent placed at {1000, 400} starts at {1020, 420}.
        go->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {r.x, r.y},
                                               {r.width, r.height});
        go->AddComponent<Image>();
        return go;
    }
    Recorder* Record(GameObject* go) { return go->AddComponent<Recorder>(&log); }
    DragRecorder* RecordDrags(GameObject* go) { return go->AddComponent<DragRecorder>(&log); }

    // Only queues the event; it is handled when a frame runs, so several can fall in one frame.
    void Down(int id, Vec2 p) { e.input().PushPointer(id, PointerPhase::Down, p); }
    void Move(int id, Vec2 p) { e.input().PushPointer(id, PointerPhase::Move, p); }
    void Up(int id, Vec2 p) { e.input().PushPointer(id, PointerPhase::Up, p); }
    void Frame() { e.Frame(1.0 / 60); }
    /// Runs a frame and returns what was recorded in it.
    std::vector<std::string> Step() {
        // Drops what earlier Frame calls recorded, so the result covers this frame alone. It is
        // returned as a copy, which later steps leave unchanged.
        log.clear();
        Frame();
        return log;
    }

    // Built with the fixture, so it already exists when SetUp creates the canvas.
    Engine e{1};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

}  // namespace engine::test
