#pragma once
#include <string>

#include "platform/desktop/host/HostStore.h"

namespace platform {

/// How many reward breaks a desktop player gets: a few free-coin breaks per
/// local day (the count lives in the host's store and starts again at local
/// midnight; a clock set back never reopens the day's cap) and a set number
/// of continues per run.
class RewardCaps {
public:
    RewardCaps(HostStore& store, int coinBreaksPerDay, int continuesPerRun)
        : store_(store), coinsPerDay_(coinBreaksPerDay), continuesPerRun_(continuesPerRun) {}

    /// Free-coin breaks left today ("today" as "2026-12-23", local).
    int CoinBreaksLeft(const std::string& today);
    void UseCoinBreak(const std::string& today);

    int ContinuesLeft() const { return continuesPerRun_ - continuesUsed_; }
    void UseContinue() { ++continuesUsed_; }
    /// A new run starts (a driving scene was loaded).
    void NewRun() { continuesUsed_ = 0; }

    int coinBreaksPerDay() const { return coinsPerDay_; }
    int continuesPerRun() const { return continuesPerRun_; }

private:
    /// Starts a new day's count when today is later than the stored day.
    void Roll(const std::string& today);

    HostStore& store_;
    int coinsPerDay_;
    int continuesPerRun_;
    int continuesUsed_ = 0;
};

}  // namespace platform
