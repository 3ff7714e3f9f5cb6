#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "screens/framework/ViewEvent.h"
#include "screens/framework/ViewMono.h"
#include "screens/framework/ViewPayload.h"

/// Base of every screen's presenter: T is the presenter class itself, T2 its
/// view (a ViewMono on the same object). The view adds its presenter at the
/// end of its own start-up, so by the time the next view of the scene starts
/// the presenter has registered as its type's Instance and listens to the view.
template <typename T, typename T2>
class ViewPresenterMono : public engine::Component {
public:
    /// The last presenter of this type that started, how the rest of the game
    /// reaches the screen. Reads empty once that presenter's scene is gone, so
    /// a scene without this screen is a no-op for callers that check it.
    static inline engine::Weak<T> Instance;
    /// The view on the same object.
    engine::Weak<T2> ViewComponent;

    /// The presenter's start-up: find the view, register as Instance, InitPanel.
    void Awake() override {
        ViewComponent = this->template GetComponent<T2>();
        Instance = dynamic_cast<T*>(this);
        InitPanel();
    }
    /// Handles one event of the view; each presenter handles the values its
    /// view raises and ignores the rest.
    virtual void Execute(ViewEvent ve, const ViewPayload& o) {}
    /// Subscribes Execute to the view. Overrides call the base first.
    virtual void InitPanel() {
        T2* view = ViewComponent.get();
        if (!view || subscription_) return;
        engine::Weak<ViewPresenterMono> self(this);
        subscription_ = view->OnSendMessage.AddListener([self](ViewEvent ve, const ViewPayload& o) {
            if (ViewPresenterMono* p = self.get()) p->Execute(ve, o);
        });
    }
    /// Shows the view (through its own ShowPanel, overrides included).
    virtual void ShowPanel() {
        if (T2* view = ViewComponent.get()) view->ShowPanel();
    }
    /// Hides the view (through its own HidePanel, overrides included).
    virtual void HidePanel() {
        if (T2* view = ViewComponent.get()) view->HidePanel();
    }

    /// Stops listening, so a view that outlives its presenter raises nothing
    /// again. Overrides call the base.
    void OnDestroy() override {
        if (T2* view = ViewComponent.get(); view && subscription_)
            view->OnSendMessage.RemoveListener(subscription_);
        subscription_ = 0;
    }

private:
    int subscription_ = 0;
};
