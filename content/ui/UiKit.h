#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

/// Widget pieces the screens of the game are laid out with, on the
/// 1280 x 720 reference canvas. Positions are the widget centre's offset
/// from its anchor point; anchors are fractions of the parent (0, 0 is the
/// bottom-left corner).
namespace content::ui {

/// The game's palette.
namespace palette {
constexpr engine::Color kShade{0, 0, 0, 0.55f};
/// Behind a modal panel: dims what lies beneath until nothing of it reads
/// as part of the panel.
constexpr engine::Color kBackdrop{0.03f, 0.035f, 0.05f, 0.99f};
constexpr engine::Color kWindow{0.09f, 0.1f, 0.14f, 1};
constexpr engine::Color kPanel{0.16f, 0.18f, 0.24f, 0.96f};
constexpr engine::Color kText{0.95f, 0.95f, 0.97f, 1};
constexpr engine::Color kDim{0.7f, 0.74f, 0.82f, 1};
constexpr engine::Color kAccent{1, 0.78f, 0.18f, 1};
constexpr engine::Color kGo{0.2f, 0.72f, 0.32f, 0.9f};
constexpr engine::Color kStop{0.85f, 0.22f, 0.2f, 0.9f};
constexpr engine::Color kNeutral{0.3f, 0.36f, 0.48f, 0.9f};
constexpr engine::Color kBoost{0.15f, 0.55f, 0.95f, 0.9f};
}  // namespace palette

/// An empty UI object placed by one anchor point.
engine::GameObject* Node(engine::Transform* parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size);
/// An empty UI object filling its parent.
engine::GameObject* Stretch(engine::Transform* parent, const std::string& name);
/// A tinted rectangle; pointers pass through unless it blocks.
engine::Image* Box(engine::Transform* parent, const std::string& name, engine::Vec2 anchor,
                   engine::Vec2 position, engine::Vec2 size, engine::Color color,
                   bool blocksPointer = false);
/// A tinted rectangle filling its parent.
engine::Image* StretchBox(engine::Transform* parent, const std::string& name, engine::Color color,
                          bool blocksPointer);
/// A label; pointers pass through it to what lies below.
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text,
                    engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, int fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    engine::Color color = palette::kText, bool bold = false);
/// A label filling its parent.
engine::Text* FillLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                        int fontSize, engine::Color color = palette::kText, bool bold = true);
/// A push button with a caption ("Label" child, not a screen text).
engine::Button* MakeButton(engine::Transform* parent, const std::string& name,
                           const std::string& caption, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, engine::Color color, int fontSize = 26);
/// A drop-down list with its caption and options.
engine::Dropdown* MakeDropdown(engine::Transform* parent, const std::string& name,
                               const std::vector<std::string>& options, engine::Vec2 anchor,
                               engine::Vec2 position, engine::Vec2 size);
/// A caption on the left of a row and a value label on its right, inside a
/// parent window; returns the value label.
engine::Text* Row(engine::Transform* parent, const std::string& caption,
                  const std::string& valueName, const std::string& value, float y, float width,
                  int fontSize = 26);

/// The settings window the pause screen and the menu scene both show: sound
/// and mirror switches ("btnSound"/"txtSound", "btnMirrors"/"txtMirrors"),
/// the camera and control drop-downs, a closing button and the button that
/// opens the Controls page (see ControlsUi.h), on a shaded panel named
/// panelName that starts closed.
struct SettingsBox {
    engine::Image* panel = nullptr;
    engine::Dropdown* camera = nullptr;
    engine::Dropdown* control = nullptr;
};
SettingsBox BuildSettingsBox(engine::Transform* parent, const std::string& panelName,
                             engine::Color shade, engine::Color window,
                             const std::string& closeName, const std::string& closeCaption);

/// Adds a screen's view to holder with its authored values set by setup
/// before the view starts, whether or not a scene build is open.
template <typename V, typename F>
V* AttachView(engine::GameObject* holder, F&& setup) {
    const bool wasActive = holder->activeSelf();
    holder->SetActive(false);
    V* view = holder->AddComponent<V>();
    setup(view);
    holder->SetActive(wasActive);
    return view;
}

/// The camera positions of a run, in the order of the run's anchors.
const std::vector<std::string>& CameraOptions();
/// The control types, in the order of their stored values.
const std::vector<std::string>& ControlOptions();

}  // namespace content::ui
