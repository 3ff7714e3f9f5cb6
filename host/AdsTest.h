#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "host/GameImp.h"

/// The ad test bench: a button for an interstitial and one for a rewarded
/// video, with a reward handler of its own and the test package id.
class AdsTest : public engine::Component {
public:
    static constexpr const char* PackageId = "com.tarnvale.promod";

    void Start() override;
    void FullAdsBtn();
    void RewardAdsBtn();

private:
    std::unique_ptr<GameImp> handler_;
};
