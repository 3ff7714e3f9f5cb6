#pragma once
#include "app/DataPaths.h"
#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

/// Points the cross-promotion at its cache folder and its service: the
/// --promo-url address, else CARRUN_PROMO_URL, else none (no request made).
void SetUpPromotion(const Options& opt, const DataPaths& paths);
/// Waits for the web transfers under way (each ends within its own
/// time-outs) and delivers them, so the cache is complete at exit.
void FinishPromotionTransfers(engine::Engine& eng);

}  // namespace app
