#include "screens/pause/SetView.h"

#include "engine/log/Debug.h"
#include "screens/pause/MouseTiltSetting.h"
#include "screens/pause/SetViewPresenter.h"

void SetView::Awake() {
    ViewMono::Awake();
    // Each scene's settings screen hands the desktop's mouse setting to the input.
    MouseTiltSetting::Apply();
    engine::Weak<SetView> self(this);
    if (engine::Dropdown* camera = dropCamera.get()) {
        camera->onValueChanged = engine::UiEvent<int>();
        camera->onValueChanged.AddListener([self](int index) {
            if (SetView* v = self.get()) v->Send(ViewEvent::CameraChange, index);
        });
    }
    if (engine::Dropdown* control = dropControl.get()) {
        control->onValueChanged = engine::UiEvent<int>();
        control->onValueChanged.AddListener([self](int index) {
            if (SetView* v = self.get()) v->Send(ViewEvent::ControlChange, index);
        });
    }
    gameObject()->AddComponent<SetViewPresenter>();
}

bool SetView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) return true;
    const std::string& name = btn->name;
    if (name == MouseTiltSetting::btnMouseTilt) {
        MouseTiltSetting::Toggle();
        MouseTiltSetting::ShowOn(*this);
        return true;
    }
    if (name == btnSound) {
        Send(ViewEvent::Sound);
    } else if (name == btnMirrors) {
        Send(ViewEvent::Mirrors);
    } else if (name == btnClose) {
        HidePanel();
    }
    return true;
}

void SetView::ShowSetWindow() {
    ShowPanel();
    if (engine::Image* panel = GetImage(imgSet))
        panel->gameObject()->SetActive(true);
    else
        engine::Debug::LogError("{}: the settings window has no panel '{}'", gameObject()->name,
                                imgSet);
}

void SetView::UpdateSound(const std::string& text) {
    SetText(txtSound, text);
}

void SetView::UpdateMirrors(const std::string& text) {
    SetText(txtMirrors, text);
}
