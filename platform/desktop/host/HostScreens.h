#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace platform {

class HostScreens;

/// Runs the host's screens once a frame (keys, countdowns, tips).
class HostScreensDriver : public engine::Component {
public:
    HostScreens* owner = nullptr;
    void Update() override;
};

/// The desktop host's own screens, drawn with the engine's widgets on a
/// canvas of their own that sorts above every screen of the game and is
/// kept across scene loads. One modal screen at a time: it covers the game
/// with a dark backdrop that takes every pointer, closes with Escape, the
/// pad's B button or its own button; the arrows (or the d-pad) move a focus
/// frame over its buttons, and Enter, Space or the pad's A button press the
/// focused one (or run the screen's main action when none has the focus).
/// The banner and the tip line are not modal.
class HostScreens {
public:
    /// Above anything the game draws.
    static constexpr int SortingOrder = 30000;
    /// The modal window on the 1280 x 720 reference canvas.
    static constexpr float WindowW = 960, WindowH = 560;

    struct Palette {
        static constexpr engine::Color shade{0.02f, 0.03f, 0.05f, 0.86f};
        static constexpr engine::Color window{0.1f, 0.11f, 0.15f, 1};
        static constexpr engine::Color panel{0.17f, 0.19f, 0.25f, 1};
        static constexpr engine::Color text{0.95f, 0.95f, 0.97f, 1};
        static constexpr engine::Color dim{0.72f, 0.76f, 0.84f, 1};
        static constexpr engine::Color accent{1, 0.78f, 0.18f, 1};
        static constexpr engine::Color go{0.2f, 0.68f, 0.32f, 1};
        static constexpr engine::Color stop{0.82f, 0.24f, 0.2f, 1};
        static constexpr engine::Color neutral{0.3f, 0.36f, 0.48f, 1};
    };

    HostScreens() = default;
    ~HostScreens();
    HostScreens(const HostScreens&) = delete;
    HostScreens& operator=(const HostScreens&) = delete;

    /// The kept root object, made in the current world when first needed.
    engine::GameObject* Root();

    /// Opens a modal screen named name with a title and returns its window to
    /// fill; a modal already up is closed first (its onClose does not run).
    /// onClose runs when the player closes it (Escape, B, its close button).
    engine::Transform* OpenModal(const std::string& name, const std::string& title,
                                 std::function<void()> onClose);
    /// What Enter, Space or the pad's A button does on the open modal.
    void SetPrimary(std::function<void()> action) { primary_ = std::move(action); }
    /// Closes the modal as the player would (runs its onClose).
    void CloseByPlayer();
    /// Takes the modal away without running its onClose.
    void CloseModal();
    bool modalOpen() const;
    /// The open modal's name, or empty.
    std::string modalName() const;

    /// A one-line strip along the top edge of the screen.
    void ShowBanner(const std::string& title);
    void HideBanner();
    bool bannerShown() const;

    /// A one-line tip for a few seconds, as near the top of the screen as it
    /// can go without covering a title or a control.
    void Tip(const std::string& text, double seconds = 4.0);
    void HideTip();
    /// The tip on screen now, or empty.
    std::string tipShown() const;

    /// Called once a frame with the real seconds since the last frame.
    void SetTick(std::function<void(double)> tick) { tick_ = std::move(tick); }
    /// Called after every scene load.
    void SetSceneLoaded(std::function<void()> fn) { sceneLoaded_ = std::move(fn); }

    // Widgets for the screens' contents (reference units; anchor and position
    // of the centre in the parent).
    static engine::Image* Box(engine::Transform* parent, const std::string& name,
                              engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                              engine::Color color);
    static engine::Text* Label(engine::Transform* parent, const std::string& name,
                               const std::string& text, engine::Vec2 anchor, engine::Vec2 pos,
                               engine::Vec2 size, int fontSize,
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                               engine::Color color = Palette::text, bool bold = false);
    static engine::Button* MakeButton(engine::Transform* parent, const std::string& name,
                                      const std::string& caption, engine::Vec2 anchor,
                                      engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                                      std::function<void()> onClick, int fontSize = 24);

    void Update();

private:
    /// Moves the keyboard's focus to the next (or previous) button of the modal.
    void MoveFocus(int step);
    /// Where a tip goes, in reference units: its size, how far its box is
    /// below the top edge, and how much of the titles and controls on screen
    /// it covers (0: none), kept clear by margin.
    struct TipPlace {
        engine::Vec2 size;
        float top = 0;
        float covered = 0;
    };
    TipPlace PlaceTip(engine::Vec2 size, float margin);

    engine::Weak<engine::GameObject> root_;
    engine::Weak<engine::GameObject> modal_;
    engine::Weak<engine::GameObject> banner_;
    engine::Weak<engine::GameObject> tip_;
    engine::Weak<HostScreensDriver> driver_;
    engine::Weak<engine::Button> focused_;
    engine::Weak<engine::GameObject> focusFrame_;
    std::function<void()> onClose_;
    std::function<void()> primary_;
    std::function<void(double)> tick_;
    std::function<void()> sceneLoaded_;
    std::shared_ptr<HostScreens*> self_ = std::make_shared<HostScreens*>(this);
    double tipLeft_ = 0;
    double lastRealtime_ = -1;
};

}  // namespace platform
