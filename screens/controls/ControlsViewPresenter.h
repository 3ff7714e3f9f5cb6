#pragma once
#include <cstdint>
#include <string>

#include "engine/input/Key.h"
#include "screens/controls/ControlsView.h"
#include "screens/framework/ViewPresenterMono.h"

/// Changes the driving keys (KeyMap) from the Controls page. A clicked row
/// waits for the next key pressed; a key another action uses, or one the
/// window keeps, is refused with a tip on the page's tip line and the row
/// keeps its keys.
class ControlsViewPresenter : public ViewPresenterMono<ControlsViewPresenter, ControlsView> {
public:
    /// What the hint line says while no row waits.
    static constexpr const char* kHint = "Click an action, then press its new key";

    void InitPanel() override;
    /// Takes the key pressed this frame for the waiting row.
    void Update() override;

    /// Opens the page showing the keys in use.
    void OpenPage();
    void ClosePage();
    /// The row that waits for a key; -1 for none.
    int waitingRow() const { return waiting_; }
    /// Gives the waiting row the key k (as if pressed now).
    void TakeKey(engine::Key k);

private:
    void OnClick(ControlsView::Click c, int row);
    void Refresh();
    void Tip(const std::string& text);

    int waiting_ = -1;
    /// The frame the waiting row was pressed in.
    std::int64_t waitFrom_ = -1;
    int subscription_ = 0;
};
