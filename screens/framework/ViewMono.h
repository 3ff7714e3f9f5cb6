#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "screens/framework/ViewEvent.h"
#include "screens/framework/ViewPayload.h"

/// What a view's subscribers take: the event and its payload.
using ViewDelegate = std::function<void(ViewEvent ve, const ViewPayload& o)>;

/// Base of every screen's view. At start-up it collects the buttons, texts
/// and images under its panel by name prefix, turns each click into a call
/// of HandButton with the clicked button's object, and raises ViewEvent
/// values through OnSendMessage for the presenter on the same object.
///
/// A screen is visible exactly while its panel (ViewObject) is active. The
/// view's own object must be active when the scene loads so the view starts
/// with it; the panel itself may start hidden.
class ViewMono : public engine::Component {
public:
    /// Name prefix of the buttons the view handles.
    static constexpr const char* BTN = "btn";
    /// Name prefix of the labels the view writes.
    static constexpr const char* TXT = "txt";
    /// Name prefix of the images the view shows, hides, fills or tints.
    static constexpr const char* IMG = "img";

    /// The panel root. Left empty by the content, it is the view's own object.
    engine::Weak<engine::GameObject> ViewObject;
    /// The view's outgoing event; subscribers run in the order they subscribed.
    engine::UiEvent<ViewEvent, const ViewPayload&> OnSendMessage;
    /// Widgets by exact object name, filled once at start-up.
    std::map<std::string, engine::Weak<engine::Button>> ButtonDict;
    std::map<std::string, engine::Weak<engine::Text>> TextDict;
    std::map<std::string, engine::Weak<engine::Image>> ImgDict;

    /// The view's start-up: buttons, texts, images, then InitPanel. Concrete
    /// views call it first from their own Awake.
    void Awake() override;
    /// Last step of start-up; empty here. Overrides call the base first.
    virtual void InitPanel() {}
    virtual void InitButton();
    /// The registered button, or null.
    virtual engine::Button* GetButton(const std::string& key);
    virtual void InitText();
    virtual void InitImg();
    /// Called with the clicked button's object. The base answers true while
    /// nobody listens (the click is then dropped) and false once a presenter
    /// has subscribed; overrides call it first and dispatch on the name.
    virtual bool HandButton(engine::GameObject* btn);
    /// Makes a registered button clickable or greyed out.
    virtual void SetButtonInteractable(const std::string& key, bool flag);
    /// Activates or deactivates a registered button's object.
    virtual void SetButtonActive(const std::string& key, bool flag);
    /// Activates or deactivates a registered image's object.
    virtual void SetImageState(const std::string& key, bool flag);
    /// Activates the panel if it is not active.
    virtual void ShowPanel();
    /// Deactivates the panel if it is active.
    virtual void HidePanel();

    /// The panel root: ViewObject, or the view's own object when unset.
    engine::GameObject* Panel() const;
    /// True once someone listens to OnSendMessage.
    bool HasSubscriber() const { return OnSendMessage.listenerCount() > 0; }
    /// Raises ve with o to the subscribers (none listening: nothing happens).
    void Send(ViewEvent ve, ViewPayload o = {});
    /// The registered label, or null.
    engine::Text* GetText(const std::string& key) const;
    /// The registered image, or null.
    engine::Image* GetImage(const std::string& key) const;
    /// Writes a registered label; a missing one is a content error, logged.
    void SetText(const std::string& key, const std::string& value);
};
