#pragma once
#include "screens/framework/ViewMono.h"

/// The quit / more-games pop-up: two promoted games and, in its quit form, a
/// yes/no question. Its two ways in are ShowPanel (quit form) and the
/// presenter's ShowPanelAndMore (more-games form).
class ShareView : public ViewMono {
public:
    static constexpr const char* btnLeft = "btnLeft";
    static constexpr const char* btnRight = "btnRight";
    static constexpr const char* btnClose = "btnClose";
    static constexpr const char* btnYes = "btnYes";
    static constexpr const char* btnNo = "btnNo";
    static constexpr const char* txtTitle = "txtTitle";
    static constexpr const char* QUIT = "QUIT";
    static constexpr const char* MORE = "MORE";

    /// Starts up, then adds the presenter.
    void Awake() override;
    /// "btnLeft" and "btnRight" raise Game1 and Game2, "btnClose" and "btnNo"
    /// close the pop-up, "btnYes" quits the game.
    bool HandButton(engine::GameObject* btn) override;
    /// Shows the pop-up in its quit form.
    void ShowPanel() override;
    /// The quit form: the yes/no buttons and the title "QUIT".
    void ShowYesNo();
    /// The more-games form: no yes/no buttons, the title "MORE".
    void HideYesNo();
};
