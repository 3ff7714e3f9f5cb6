#include "platform/desktop/host/RewardCaps.h"

namespace platform {

void RewardCaps::Roll(const std::string& today) {
    // ISO dates compare as text. An earlier "today" is a clock set back: the
    // stored day stays, and so does its count.
    if (today > store_.rewardDay()) store_.SetCoinBreaks(today, 0);
}

int RewardCaps::CoinBreaksLeft(const std::string& today) {
    Roll(today);
    int left = coinsPerDay_ - store_.coinBreaks();
    return left > 0 ? left : 0;
}

void RewardCaps::UseCoinBreak(const std::string& today) {
    Roll(today);
    store_.SetCoinBreaks(store_.rewardDay().empty() ? today : store_.rewardDay(),
                         store_.coinBreaks() + 1);
}

}  // namespace platform
