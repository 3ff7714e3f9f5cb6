#include "host/AndroidRecMsg.h"

#include "engine/host/Host.h"
#include "engine/log/Debug.h"
#include "host/Ads.h"
#include "host/GameInterface.h"

namespace {
// Receivers enabled now; the host is let go when the last one goes.
int enabledReceivers = 0;
}  // namespace

void AndroidRecMsg::OnEnable() {
    ++enabledReceivers;
    engine::Host::SetReceiver(&AndroidRecMsg::ReceiveFromAndroid);
}

void AndroidRecMsg::OnDisable() {
    if (--enabledReceivers > 0) return;
    enabledReceivers = 0;
    engine::Host::SetReceiver(nullptr);
}

void AndroidRecMsg::ResetForTests() {
    enabledReceivers = 0;
}

void AndroidRecMsg::ReceiveFromAndroid(const std::string& str) {
    if (str == AdmobFullOpened) {
        // Too late when the time-out already ran the continuation.
        if (Ads::bShowAdmobIng) Ads::RunPendingAction();
        return;
    }
    if (str == NotAdmobFull) {
        Ads::RunPendingAction();
        return;
    }
    if (str == AdmobReward || str == CorvidAdsReward || str == ChartboostAdsReward ||
        str == "Reward") {
        if (GameInterface* handler = GameInterface::gameInterface)
            handler->Reward(str);
        else
            engine::Debug::LogError("AndroidRecMsg: reward '{}' dropped, no reward handler", str);
    }
}
