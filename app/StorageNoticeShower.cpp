#include "app/StorageNoticeShower.h"

#include "engine/storage/StorageNotices.h"
#include "engine/time/Time.h"
#include "screens/popups/TipViewPresenter.h"

namespace app {

namespace {
// Long enough to read one notice before the next replaces it.
constexpr double kSecondsPerNotice = 4.0;
double g_nextAt = 0;
}  // namespace

void StorageNoticeShower::Update() {
    if (engine::StorageNotices::Empty()) return;
    TipViewPresenter* tip = TipViewPresenter::Instance.get();
    if (!tip) return;
    double now = engine::Time::realtimeSinceStartup();
    if (now < g_nextAt) return;
    if (auto notice = engine::StorageNotices::Take()) {
        tip->UpdateTipMessage(*notice);
        g_nextAt = now + kSecondsPerNotice;
    }
}

}  // namespace app
