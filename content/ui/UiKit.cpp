/*
 * Builds UI objects in code: Node and Stretch create and place an empty object, and the other
 * builders put images, texts and controls on top of those two. BuildSettingsBox joins the pieces
 * into a whole window and hands back the parts its caller wires to a view. Screens match widgets
 * by name, so a name changed here must change in the view as well.
 */
#include "content/ui/UiKit.h"

#include "content/ui/ControlsUi.h"
#include "engine/ui/RectTransform.h"

namespace content::ui {

using namespace engine;

GameObject* Node(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position,
                 Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    // Both anchor corners are the same point, so the size is absolute and does not follow the
    // parent; the pivot in the middle makes position the offset of the widget's centre.
    RectTransform::Of(go)->Set(anchor, anchor, {0.5f, 0.5f}, position, size);
    return go;
}

GameObject* Stretch(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent);
    // With the anchors at opposite corners of the parent, the size is an addition to the parent's
    // own, so zero means an exact fit.
    RectTransform::Of(go)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return go;
}

Image* Box(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
           Color color, bool blocksPointer) {
    auto* img = Node(parent, name, anchor, position, size)->AddComponent<Image>();
    img->color = color;
    img->raycastTarget = blocksPointer;
    return img;
}

Image* StretchBox(Transform* parent, const std::string& name, Color color, bool blocksPointer) {
    auto* img = Stretch(parent, name)->AddComponent<Image>();
    img->color = color;
    img->raycastTarget = blocksPointer;
    return img;
}

Text* Label(Transform* parent, const std::string& name, const std::string& text, Vec2 anchor,
            Vec2 position, Vec2 size, int fontSize, TextAnchor alignment, Color color, bool bold) {
    auto* t = Node(parent, name, anchor, position, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    t->bold = bold;
    t->raycastTarget = false;
    return t;
}

Text* FillLabel(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                Color color, bool bold) {
    auto* t = Stretch(parent, name)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->bold = bold;
    // Off, so that a press on a button's caption reaches the button underneath.
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(Transform* parent, const std::string& name, const std::string& caption,
                   Vec2 anchor, Vec2 position, Vec2 size, Color color, int fontSize) {
    GameObject* go = Node(parent, name, anchor, position, size);
    go->AddComponent<Image>()->color = color;
    auto* button = go->AddComponent<Button>();
    // An empty caption adds no text, which lets BuildSettingsBox put in a label under a name of
    // its own.
    if (!caption.empty()) FillLabel(go->transform(), "Label", caption, fontSize);
    return button;
}

Dropdown* MakeDropdown(Transform* parent, const std::string& name,
                       const std::vector<std::string>& options, Vec2 anchor, Vec2 position,
                       Vec2 size) {
    GameObject* go = Node(parent, name, anchor, position, size);
    go->AddComponent<Image>()->color = Color(0.92f, 0.93f, 0.96f, 1);
    auto* dropdown = go->AddComponent<Dropdown>();
    // The text is narrower than the box and shifted left: for a width of 220 it is 172 wide around
    // -14, leaving 10 units free on the left and 38 on the right.
    Text* caption =
        Label(go->transform(), "Label", "", {0.5f, 0.5f}, {-14, 0}, {size.x - 48, size.y}, 24,
              TextAnchor::MiddleLeft, Color(0.12f, 0.12f, 0.16f, 1));
    dropdown->captionText = caption;
    dropdown->itemFontSize = 24;
    dropdown->AddOptions(options);
    return dropdown;
}

Text* Row(Transform* parent, const std::string& caption, const std::string& valueName,
          const std::string& value, float y, float width, int fontSize) {
    // Each label takes half the width, centred a quarter of it off the middle: a width of 520 puts
    // the caption at -260 to 0 and the value at 0 to 260.
    const float half = width / 2;
    Label(parent, caption + "Caption", caption, {0.5f, 1}, {-half / 2, y}, {half, 40}, fontSize,
          TextAnchor::MiddleLeft, palette::kDim);
    return Label(parent, valueName, value, {0.5f, 1}, {half / 2, y}, {half, 40}, fontSize,
                 TextAnchor::MiddleRight, palette::kText, true);
}

const std::vector<std::string>& CameraOptions() {
    static const std::vector<std::string> options = {"Cockpit", "Chase", "High", "Near"};
    return options;
}

const std::vector<std::string>& ControlOptions() {
    static const std::vector<std::string> options = {"Tilt", "Buttons", "Wheel"};
    return options;
}

SettingsBox BuildSettingsBox(Transform* parent, const std::string& panelName, Color shade,
                             Color window, const std::string& closeName,
                             const std::string& closeCaption) {
    using namespace palette;
    SettingsBox out;
    out.panel = StretchBox(parent, panelName, shade, true);
    Image* box = Box(out.panel->transform(), "Box", {0.5f, 0.5f}, {0, 0}, {620, 545}, window, true);
    Transform* b = box->transform();
    Label(b, "Title", "SETTINGS", {0.5f, 1}, {0, -40}, {560, 50}, 34, TextAnchor::MiddleCenter,
          kAccent, true);
    struct Switch {
        const char* caption;
        const char* button;
        const char* label;
        const char* value;
        float y;
    };
    // Rows stand 75 units apart. The third switch jumps from -185 to -410 because the drop-downs
    // take -260 and -335 in between.
    for (const Switch& sw : {Switch{"Sound", "btnSound", "txtSound", "On", -110},
                             Switch{"Mirrors", "btnMirrors", "txtMirrors", "Off", -185},
                             // The desktop's own, under the drop-downs: the
                             // mouse's position tilts the phone.
                             Switch{"Mouse tilt", "btnMouseTilt", "txtMouseTilt", "Off", -410}}) {
        Label(b, std::string(sw.caption) + "Caption", sw.caption, {0.5f, 1}, {-140, sw.y},
              {240, 50}, 28, TextAnchor::MiddleLeft, kDim);
        // The caption stays empty and the state text is added separately, so it carries the
        // switch's own label name instead of the shared "Label".
        Button* button = MakeButton(b, sw.button, "", {0.5f, 1}, {130, sw.y}, {220, 60}, kNeutral);
        FillLabel(button->transform(), sw.label, sw.value, 26);
    }
    Label(b, "CameraCaption", "Camera", {0.5f, 1}, {-140, -260}, {240, 50}, 28,
          TextAnchor::MiddleLeft, kDim);
    out.camera = MakeDropdown(b, "dropCamera", CameraOptions(), {0.5f, 1}, {130, -260}, {220, 56});
    Label(b, "ControlCaption", "Controls", {0.5f, 1}, {-140, -335}, {240, 50}, 28,
          TextAnchor::MiddleLeft, kDim);
    out.control =
        MakeDropdown(b, "dropControl", ControlOptions(), {0.5f, 1}, {130, -335}, {220, 56});
    MakeButton(b, closeName, closeCaption, {0.5f, 0}, {130, 45}, {220, 64}, kGo, 26);
    // The page is given the panel, not the box, as its parent, so it is not confined to the box
    // and closing the panel hides it too.
    BuildControlsPage(out.panel->transform());
    out.panel->gameObject()->SetActive(false);
    return out;
}

}  // namespace content::ui
