/*
 * Runs the key change of the Controls page around waiting_, the row that wants a key, or -1. A row
 * click sets it and notes the frame; Update polls the keys in later frames and hands the first one
 * it finds to TakeKey, which ends the wait and asks KeyMap for the change. Refresh rewrites the
 * rows and the hint line from KeyMap and waiting_, so a Tip has to come after it to stay visible.
 */
#include "screens/controls/ControlsViewPresenter.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "foundation/KeyMap.h"
#include "foundation/MusicName.h"
#include "session/SoundManager.h"

using engine::Key;

void ControlsViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    ControlsView* view = ViewComponent.get();
    // A non-zero subscription_ means the listener is already attached; a second one would handle
    // each click twice.
    if (!view || subscription_) return;
    // The listener keeps only a weak reference, so a click that comes after the presenter is gone
    // does nothing.
    engine::Weak<ControlsViewPresenter> self(this);
    subscription_ = view->OnClick.AddListener([self](ControlsView::Click c, int row) {
        if (ControlsViewPresenter* p = self.get()) p->OnClick(c, row);
    });
}

void ControlsViewPresenter::OnClick(ControlsView::Click c, int row) {
    switch (c) {
        case ControlsView::Click::Open:
            OpenPage();
            break;
        case ControlsView::Click::Close:
            ClosePage();
            break;
        case ControlsView::Click::Reset:
            KeyMap::Reset();
            waiting_ = -1;
            Refresh();
            Tip("Default keys back");
            break;
        case ControlsView::Click::Row:
            // A row out of range returns before the click sound and leaves a wait already running
            // as it was.
            if (row < 0 || row >= static_cast<int>(KeyMap::Actions().size())) return;
            waiting_ = row;
            // A row pressed by a key (Enter, Space, the pad's A) waits for the
            // next key: the press itself is no answer.
            waitFrom_ = engine::Time::frameCount();
            Refresh();
            break;
    }
    if (SoundManager::Instance) SoundManager::Instance->PlayAudio(MusicName::click);
}

void ControlsViewPresenter::OpenPage() {
    waiting_ = -1;
    if (ControlsView* view = ViewComponent.get()) view->ShowPage(true);
    Refresh();
}

void ControlsViewPresenter::ClosePage() {
    waiting_ = -1;
    if (ControlsView* view = ViewComponent.get()) view->ShowPage(false);
}

void ControlsViewPresenter::Update() {
    if (waiting_ < 0) return;
    ControlsView* view = ViewComponent.get();
    // The page can be hidden without ClosePage. The wait must end then too, or
    // ControlKeys::Navigating() would stay false.
    if (!view || !view->PageShown()) {
        waiting_ = -1;
        return;
    }
    if (engine::Time::frameCount() == waitFrom_) return;
    // Keys are tried in enum order, so of two pressed in the same frame the one with the lower
    // value wins.
    for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k)
        if (engine::Input::GetKeyDown(static_cast<Key>(k))) {
            TakeKey(static_cast<Key>(k));
            return;
        }
}

void ControlsViewPresenter::TakeKey(Key k) {
    if (waiting_ < 0) return;
    const KeyMap::Action& action = KeyMap::Actions()[static_cast<std::size_t>(waiting_)];
    ControlAction holder = ControlAction::Count;
    // Cleared before Refresh, so the row shows its keys again whatever SetKey answers; action was
    // looked up first because it needs the old index.
    waiting_ = -1;
    switch (KeyMap::SetKey(action.action, k, &holder)) {
        case KeyMap::Rebind::Done:
            Refresh();
            break;
        case KeyMap::Rebind::InUse:
            Refresh();
            Tip(KeyMap::KeyName(k) + " is used by " + KeyMap::Of(holder).caption);
            break;
        case KeyMap::Rebind::Reserved:
            Refresh();
            Tip(KeyMap::KeyName(k) + " is kept for the window");
            break;
    }
}

void ControlsViewPresenter::Refresh() {
    ControlsView* view = ViewComponent.get();
    if (!view) return;
    const auto& actions = KeyMap::Actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const int row = static_cast<int>(i);
        view->SetText(ControlsView::KeyText(row),
                      row == waiting_ ? std::string("press a key")
                                      : KeyMap::KeysText(KeyMap::KeysOf(actions[i].action)));
        view->SetText(ControlsView::PadText(row), actions[i].pad);
    }
    view->SetText(ControlsView::txtKeysHint,
                  waiting_ >= 0 ? std::string("Press the new key for ") +
                                      actions[static_cast<std::size_t>(waiting_)].caption
                                : std::string(kHint));
}

void ControlsViewPresenter::Tip(const std::string& text) {
    // The page's own tip line: the pop-up tip would stay over the page while
    // the game is paused, since it leaves with game time.
    if (ControlsView* view = ViewComponent.get()) view->SetText(ControlsView::txtKeysHint, text);
}
