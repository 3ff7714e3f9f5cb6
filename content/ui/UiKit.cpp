#include "content/ui/UiKit.h"

#include "engine/ui/RectTransform.h"

namespace content::ui {

using namespace engine;

GameObject* Node(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position,
                 Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Of(go)->Set(anchor, anchor, {0.5f, 0.5f}, position, size);
    return go;
}

GameObject* Stretch(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent);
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
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(Transform* parent, const std::string& name, const std::string& caption,
                   Vec2 anchor, Vec2 position, Vec2 size, Color color, int fontSize) {
    GameObject* go = Node(parent, name, anchor, position, size);
    go->AddComponent<Image>()->color = color;
    auto* button = go->AddComponent<Button>();
    if (!caption.empty()) FillLabel(go->transform(), "Label", caption, fontSize);
    return button;
}

Dropdown* MakeDropdown(Transform* parent, const std::string& name,
                       const std::vector<std::string>& options, Vec2 anchor, Vec2 position,
                       Vec2 size) {
    GameObject* go = Node(parent, name, anchor, position, size);
    go->AddComponent<Image>()->color = Color(0.92f, 0.93f, 0.96f, 1);
    auto* dropdown = go->AddComponent<Dropdown>();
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

}  // namespace content::ui
