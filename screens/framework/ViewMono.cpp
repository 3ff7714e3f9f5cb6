/*
 * Links the widgets under a screen's panel to the view's code. Start-up walks the panel once for
 * each widget kind and files what it finds by object name; later calls look widgets up by that
 * name. A click goes through the listener added in InitButton to HandButton, whose overrides raise
 * events with Send. The dictionaries hold weak handles, so a lookup has to expect null even for a
 * name that was registered.
 */
#include "screens/framework/ViewMono.h"

#include <string_view>

#include "engine/log/Debug.h"

namespace {

bool HasPrefix(const std::string& name, std::string_view prefix) {
    return name.size() >= prefix.size() &&
           std::string_view(name).substr(0, prefix.size()) == prefix;
}

// Collects every widget of type W under the panel, inactive branches included,
// in hierarchy order, keeping those whose object name carries the prefix.
// A repeated name is a content error: it is logged and the first widget of
// that name keeps the entry, so the rest of the screen still registers.
template <typename W>
void Collect(engine::GameObject* panel, std::string_view prefix,
             std::map<std::string, engine::Weak<W>>& dict,
             const std::function<void(const std::string&)>& reportRepeat,
             const std::function<void(W*)>& onKept = {}) {
    // Without a panel the dictionary stays empty, and later lookups return null.
    if (!panel) return;
    for (W* w : panel->GetComponentsInChildren<W>(true)) {
        const std::string& name = w->gameObject()->name;
        if (!HasPrefix(name, prefix)) continue;
        bool repeated = dict.count(name) > 0;
        if (repeated) reportRepeat(name);
        // Runs for a repeated name as well: two buttons with the same name both get a click
        // listener, although only the first can be reached through the dictionary.
        if (onKept) onKept(w);
        if (!repeated) dict.emplace(name, engine::Weak<W>(w));
    }
}

}  // namespace

void ViewMono::Awake() {
    InitButton();
    InitText();
    InitImg();
    // Comes last so that overrides can already look up buttons, texts and images.
    InitPanel();
}

engine::GameObject* ViewMono::Panel() const {
    if (engine::GameObject* go = ViewObject.get()) return go;
    return gameObject();
}

void ViewMono::InitButton() {
    engine::Weak<ViewMono> self(this);
    Collect<engine::Button>(
        Panel(), BTN, ButtonDict,
        [](const std::string&) { engine::Debug::LogError(" Button has key"); },
        [self](engine::Button* b) {
            // The listener holds weak handles to the view and the button's object, so it keeps
            // neither alive and a click after either is gone does nothing.
            engine::Weak<engine::GameObject> go(b->gameObject());
            b->onClick.AddListener([self, go] {
                ViewMono* view = self.get();
                engine::GameObject* obj = go.get();
                if (view && obj) view->HandButton(obj);
            });
        });
}

engine::Button* ViewMono::GetButton(const std::string& key) {
    auto it = ButtonDict.find(key);
    // Null means either that the name was never registered or that its widget no longer exists.
    return it == ButtonDict.end() ? nullptr : it->second.get();
}

void ViewMono::InitText() {
    Collect<engine::Text>(Panel(), TXT, TextDict, [](const std::string& name) {
        engine::Debug::LogError(" TextDict has key:{}", name);
    });
}

void ViewMono::InitImg() {
    Collect<engine::Image>(Panel(), IMG, ImgDict,
                           [](const std::string&) { engine::Debug::LogError(" ImgDict has key"); });
}

bool ViewMono::HandButton(engine::GameObject* btn) {
    return !HasSubscriber();
}

void ViewMono::SetButtonInteractable(const std::string& key, bool flag) {
    // An unknown key is passed over silently here and in the two setters below, unlike in SetText,
    // which logs it.
    if (engine::Button* b = GetButton(key)) b->SetInteractable(flag);
}

void ViewMono::SetButtonActive(const std::string& key, bool flag) {
    if (engine::Button* b = GetButton(key)) b->gameObject()->SetActive(flag);
}

void ViewMono::SetImageState(const std::string& key, bool flag) {
    if (engine::Image* img = GetImage(key)) img->gameObject()->SetActive(flag);
}

void ViewMono::ShowPanel() {
    engine::GameObject* panel = Panel();
    if (panel && !panel->activeSelf()) panel->SetActive(true);
}

// When ViewObject is unset the panel is the view's own object, so hiding it deactivates the view's
// object as well.
void ViewMono::HidePanel() {
    engine::GameObject* panel = Panel();
    if (panel && panel->activeSelf()) panel->SetActive(false);
}

void ViewMono::Send(ViewEvent ve, ViewPayload o) {
    if (!HasSubscriber()) return;
    OnSendMessage.Invoke(ve, o);
}

engine::Text* ViewMono::GetText(const std::string& key) const {
    auto it = TextDict.find(key);
    return it == TextDict.end() ? nullptr : it->second.get();
}

engine::Image* ViewMono::GetImage(const std::string& key) const {
    auto it = ImgDict.find(key);
    return it == ImgDict.end() ? nullptr : it->second.get();
}

void ViewMono::SetText(const std::string& key, const std::string& value) {
    if (engine::Text* t = GetText(key)) {
        t->text = value;
        return;
    }
    // Names both the screen's object and the key, so the log line points at the content to
    // correct.
    engine::Debug::LogError("{}: the screen has no text '{}'", gameObject()->name, key);
}
