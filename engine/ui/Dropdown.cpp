/*
 * Keeps a chosen index into the options, mirrors it in the caption, and builds the open list as a
 * temporary object tree under a root canvas of its own. Show makes that tree and holds it only
 * through the weak list_, which also decides whether the drop-down counts as open. Clicks on
 * entries come back through Pick, which sets the value and then hides. Code that edits options
 * directly must call RefreshShownValue for the caption to follow.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Needs at least one option: with none the upper bound would be -1, below the lower one, which
// std::clamp does not allow.
int Dropdown::Clamp(int v) const {
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
    if (options.empty()) return;
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    if (options.empty()) return;
    value_ = Clamp(v);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts)
        options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* o =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (Text* t = captionText.get()) t->text = o ? o->text : std::string();
    if (Image* i = captionImage.get()) i->sprite = o ? o->image : std::string();
}

namespace {

GameObject* MakeUiChild(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->AddComponent<RectTransform>();
    return go;
}

}  // namespace

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || !interactable() || options.empty()) return;
    Canvas* host = nullptr;
    // No break at the first match: the outermost canvas wins, as nested ones have no order of
    // their own.
    for (GameObject* g = gameObject(); g; g = g->parentObject())
        if (Canvas* c = g->GetComponent<Canvas>()) host = c;
    if (!host) return;

    Rect own = RectTransform::ScreenRectOf(gameObject());
    GameObject* root = GameObject::Create("Dropdown List");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = host->sortingOrder + 30000;
    canvas->referenceResolution = host->referenceResolution;
    canvas->matchWidthOrHeight = host->matchWidthOrHeight;
    canvas->PlaceOnScreen();
    float s = canvas->scaleFactor();

    // A click beside the list lands on the blocker and only closes the list.
    GameObject* blocker = MakeUiChild("Blocker", root);
    blocker->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    blocker->AddComponent<Image>()->color = Color::clear();
    auto* closer = blocker->AddComponent<DropdownItem>();
    closer->dropdown = this;
    closer->index = -1;

    int n = static_cast<int>(options.size());
    // Dividing by s turns screen pixels into reference units: 45 pixels at scale 1.5 are 30 units.
    float ih = itemHeight > 0 ? itemHeight : own.height / s;
    if (ih <= 0) ih = 30;
    float w = own.width / s;
    float h = ih * n;
    GameObject* list = MakeUiChild("List", root);
    auto* lrt = list->GetComponent<RectTransform>();
    // y grows upwards, so own.y is the bottom edge. With that edge at 200 units, five 30-unit
    // options (150) hang below it; eight (240) would pass the screen's bottom, so the list stands
    // on the top edge instead.
    if (own.y / s - h >= 0)
        lrt->Set({0, 0}, {0, 0}, {0, 1}, {own.x / s, own.y / s}, {w, h});
    else
        lrt->Set({0, 0}, {0, 0}, {0, 0}, {own.x / s, own.yMax() / s}, {w, h});
    auto* bg = list->AddComponent<Image>();
    bg->color = listColor;
    bg->sprite = listSprite;

    int fs = itemFontSize > 0 ? itemFontSize : (captionText ? captionText->fontSize : 14);
    for (int i = 0; i < n; ++i) {
        GameObject* item = MakeUiChild("Item " + std::to_string(i), list);
        // Stretched across the list and hung from its top: with 30-unit options, item 2 starts 60
        // units down.
        item->GetComponent<RectTransform>()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -ih * i}, {0, ih});
        auto* img = item->AddComponent<Image>();
        img->color = i == value_ ? selectedItemColor : itemColor;
        img->sprite = itemSprite;
        auto* pick = item->AddComponent<DropdownItem>();
        pick->dropdown = this;
        pick->index = i;
        GameObject* label = MakeUiChild("Item Label", item);
        label->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
        auto* txt = label->AddComponent<Text>();
        txt->text = options[i].text;
        txt->fontSize = fs;
        txt->color = itemTextColor;
        txt->alignment = TextAnchor::MiddleLeft;
        txt->raycastTarget = false;
    }
    list_ = root;
}

void Dropdown::Hide() {
    GameObject* root = list_.get();
    // Cleared first, so a Hide reached while the tree is being deactivated finds nothing left to
    // do.
    list_.reset();
    if (!root) return;
    // Hidden at once so it takes no more pointers; freed at the end of the frame.
    root->SetActive(false);
    if (World* w = World::Current()) w->Destroy(root);
}

bool Dropdown::Pick(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) return false;
    // Listeners run here while the list is still open, so one that calls Show finds it already
    // expanded.
    SetValue(index);
    Hide();
    return true;
}

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list is a separate root, so disabling the drop-down would not take it along.
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !interactable()) return;
    Show();
}

}  // namespace engine
