#pragma once
#include <functional>

#include "engine/device/DateTime.h"
#include "screens/framework/ViewPresenterMono.h"
#include "screens/signin/SignInView.h"

/// The sign-in calendar's logic: when a day is due, paying its reward into
/// the profile, and keeping the time of the last claim.
class SignInPresenter : public ViewPresenterMono<SignInPresenter, SignInView> {
public:
    /// Tickets and coins paid for each day index (the claim buttons' payload).
    static constexpr int RewardDays = 5;
    static constexpr int RewardTickets[RewardDays] = {1, 1, 1, 2, 0};
    static constexpr int RewardCoins[RewardDays] = {0, 2000, 5000, 7000, 2000};

    /// Refreshes the coin and ticket displays after a claim has paid. The
    /// garage, which opens the calendar, installs it as it wakes.
    static inline std::function<void()> rewardPaid;

    void Execute(ViewEvent ve, const ViewPayload& o) override;

    /// Opens the calendar on the stored claims and keeps its countdown running.
    void ShowSign();
    /// Opens the calendar when a day is due and it is not open already: what
    /// the garage calls each time it is entered. True when it opened.
    bool ShowIfDue();
    /// Claims day `day` (0 to 4): counts the claim, stores its time, lays the
    /// calendar out again and pays the day's reward. Refused once all four
    /// days are claimed, for a day index outside the table, and while no day
    /// is due (the calendar then shows the countdown again).
    void GetSignAward(int day);
    /// Stores now as the time of the last claim.
    void UpdateSignTime();

    /// The countdown stops with the object; the next opening starts it again.
    void OnDisable() override;

    /// The time of the last claim as stored in the profile.
    static engine::DateTime LastSignTime();
    /// True when the next day can be claimed at `now`.
    static bool IsDue(engine::DateTime now);

private:
    bool counting_ = false;
};
