#include "app/PromoSetup.h"

#include <cstdlib>

#include "engine/log/Debug.h"
#include "engine/net/WebClient.h"
#include "engine/runtime/Engine.h"
#include "host/AdsWL.h"
#include "host/FileManager.h"

namespace app {

namespace {
// A reply, then the pictures it names: two whole-transfer time-outs and a margin.
constexpr double kFinishSeconds = 45;
}  // namespace

void SetUpPromotion(const Options& opt, const DataPaths& paths) {
    FileManager::SetFolder(paths.cacheDir);
    std::string url = opt.promoUrl;
    if (url.empty()) {
        const char* env = std::getenv("CARRUN_PROMO_URL");
        if (env) url = env;
    }
    AdsWL::serviceUrl = url;
    if (!url.empty()) engine::Debug::Log("cross-promotion service: {}", url);
}

void FinishPromotionTransfers(engine::Engine& eng) {
    if (eng.net().busy()) eng.net().FinishAll(kFinishSeconds);
}

}  // namespace app
