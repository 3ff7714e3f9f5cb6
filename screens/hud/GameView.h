#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "screens/framework/ViewMono.h"

/// The driving controls: pedals of the three control layouts, steering
/// buttons, boost, horn, camera and pause, and the boost gauge. The driving
/// buttons act while held: a finger going down on one raises its event with
/// true, the finger coming up raises it with false.
class GameView : public ViewMono {
public:
    static constexpr const char* btnSteerLeft = "btnSteerLeft";
    static constexpr const char* btnSteerRight = "btnSteerRight";
    static constexpr const char* btnFull = "btnFull";
    static constexpr const char* btnBrakeW = "btnBrakeW";
    static constexpr const char* btnThrottleW = "btnThrottleW";
    static constexpr const char* btnBrakeG = "btnBrakeG";
    static constexpr const char* btnThrottleG = "btnThrottleG";
    static constexpr const char* btnThrottleA = "btnThrottleA";
    static constexpr const char* btnBrakeA = "btnBrakeA";
    static constexpr const char* btnHorn = "btnHorn";
    static constexpr const char* btnCamera = "btnCamera";
    static constexpr const char* btnPause = "btnPause";

    /// The boost gauge ("imgFull"); its fill shows the boost reserve.
    engine::Weak<engine::Image> imgFull;

    /// Starts up, then adds the presenter.
    void Awake() override;
    /// Gives every button press-and-release notifications, takes the gauge.
    void InitPanel() override;
    void OnDown(engine::GameObject* go);
    void OnUp(engine::GameObject* go);
    /// Raises the held-button event of go's name with b (pressed or released).
    void BTN(engine::GameObject* go, bool b);
    /// Clicks: only "btnPause" is handled this way.
    bool HandButton(engine::GameObject* btn) override;
    /// A reserve of 10 fills the gauge; with the tank empty the boost button
    /// is dimmed, so it does not look ready when it can do nothing.
    void UpdateImgFull(float f);
    /// True while the boost button shows an empty tank.
    bool FullDimmed() const { return dimmed_; }
    /// Releases the pedals, steering and boost still held, then hides the
    /// controls: a finger resting on a pedal when the panel goes would never
    /// report its release.
    void HidePanel() override;

private:
    std::vector<engine::Weak<engine::GameObject>> held_;
    bool dimmed_ = false;
    engine::Color fullColor_ = engine::Color::white();
};
