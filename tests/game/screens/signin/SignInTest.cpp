/*
 * Checks a four-day claim calendar against a clock that the tests set themselves: a day falls due
 * 24 hours after the last claim, pays once, and until then shows a countdown. The profile holds
 * the state, as a count of claimed days and the time of the last claim. ShowSign opens the panel
 * and sets the countdown, GetSignAward pays, and ShowIfDue opens the panel only if a claim is
 * possible. Tests move time by assigning clock_, which decides what is due, or by ticking the
 * countdown, which runs on without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/SigninUi.h"
#include "content/ui/UiKit.h"
#include "engine/device/DateTime.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/support/GameTest.h"
#include "screens/garage/CarsView.h"
#include "screens/garage/CarsViewPresenter.h"
#include "screens/signin/SignInPresenter.h"
#include "screens/signin/SignInView.h"

namespace {

using engine::DateTime;
using engine::GameObject;

/// The menu scene as far as the calendar needs it: the boot object, a garage
/// with its car display and its two counters, and the calendar beside it.
/// The device clock is the test's own.
class SignInTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The clock is read through the fixture on each call, so assigning clock_ moves the device
        // time at once. It is installed before the scene starts, so the real date plays no part.
        DateTime::SetClockOverride([this] { return clock_; });
        AddBootScene("Garage", 0, [] {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            GameObject* garage = content::ui::Stretch(canvas->transform(), "Garage");
            // A bare object is enough, since the tests read only its active flag to tell whether
            // the car display is hidden.
            GameObject* spot = GameObject::Create("CarPos");
            // Named with the view's own keys, the same ones GarageText looks up, so the counters
            // can be compared after a payout.
            content::ui::Label(garage->transform(), CarsView::txtPlayerCoin, "0", {0, 1},
                               {100, -40}, {160, 40}, 24);
            content::ui::Label(garage->transform(), CarsView::txtPlayerTickets, "0", {0, 1},
                               {300, -40}, {160, 40}, 24);
            content::ui::AttachView<CarsView>(garage,
                                              [&](CarsView* v) { v->CarPos = spot->transform(); });
            content::ui::BuildSignIn(canvas->transform());
        });
        Start("Garage");
        ASSERT_NE(Presenter(), nullptr);
    }

    static SignInPresenter* Presenter() { return SignInPresenter::Instance.get(); }
    static SignInView* View() { return Presenter()->ViewComponent.get(); }
    static Player& Profile() { return PlayerManager::Instance->player; }

    /// Stores a last claim without going through a claim.
    static void SetLastClaim(int signDay, DateTime last) {
        // The six parts of the time are stored separately, which also lets a test damage just one
        // of them.
        Profile().SetSignDay(signDay);
        Profile().SetYear(last.year());
        Profile().SetMonth(last.month());
        Profile().SetDay(last.day());
        Profile().SetHour(last.hour());
        Profile().SetMinute(last.minute());
        Profile().SetSecond(last.second());
    }

    static bool Shown(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    static std::string Text(const std::string& key) {
        engine::Text* t = View()->GetText(key);
        // A missing text fails the comparison with a readable value instead of a null dereference.
        return t ? t->text : "<missing>";
    }
    static std::string Day(const char* prefix, int day) { return SignInView::DayKey(prefix, day); }
    static bool CarDisplayShown() {
        return CarsViewPresenter::Instance->ViewComponent->CarPos->gameObject()->activeSelf();
    }
    static std::string GarageText(const char* key) {
        engine::Text* t = CarsViewPresenter::Instance->ViewComponent->GetText(key);
        return t ? t->text : "<missing>";
    }

    // Feeds the countdown n one-second ticks directly, so hours pass without running frames. The
    // claimed-day count is read anew for each tick.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            View()->CountDownStep(Profile().SignDay());
    }

    DateTime clock_{2026, 12, 23, 15, 17, 0};
};

// One opening of the calendar. signDay counts the days already claimed, which makes it the index
// of the next one, so a countdown case lists 4 - signDay texts.
struct OpenCase {
    const char* what;
    int signDay;
    DateTime last;
    DateTime now;
    /// Countdown texts of days signDay to 3 at opening; empty: the button shows.
    std::vector<std::string> countdown;
    /// Seconds from opening until the button shows (when counting down).
    int dueIn;
};

class SignInOpenTest : public SignInTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(SignInOpenTest, OpeningShowsTheDueButtonOrCountsDownToIt) {
    const OpenCase& c = GetParam();
    SetLastClaim(c.signDay, c.last);
    clock_ = c.now;
    Presenter()->ShowSign();

    EXPECT_TRUE(Shown(SignInView::imgSign));
    EXPECT_FALSE(CarDisplayShown());
    // Marks cover the days before signDay: with 2 claimed, days 0 and 1 are marked and days 2 and
    // 3 are not.
    for (int i = 0; i < SignInView::SignDays; ++i)
        EXPECT_EQ(Shown(Day(SignInView::imgGetSign, i)), i < c.signDay) << "mark " << i;
    for (int i = 0; i < SignInView::SignDays; ++i)
        if (i != c.signDay) {
            EXPECT_FALSE(Shown(Day(SignInView::btnSign, i))) << "button " << i;
        }

    const std::string button = Day(SignInView::btnSign, c.signDay);
    if (c.countdown.empty()) {
        EXPECT_TRUE(Shown(button));
        return;
    }
    EXPECT_FALSE(Shown(button));
    for (std::size_t k = 0; k < c.countdown.size(); ++k) {
        // Later days follow the next one at 24-hour intervals, such as 01:00:00, 25:00:00 and
        // 49:00:00 for days 1 to 3.
        const std::string key = Day(SignInView::txtSign, c.signDay + static_cast<int>(k));
        EXPECT_TRUE(Shown(key)) << key;
        EXPECT_EQ(Text(key), c.countdown[k]) << key;
    }
    // Pins the due moment from both sides: with 3600 the button is still hidden after 3599 ticks
    // and shows after one more.
    Steps(c.dueIn - 1);
    EXPECT_FALSE(Shown(button)) << "a second early";
    Steps(1);
    EXPECT_TRUE(Shown(button));
    for (int i = 0; i <= c.signDay; ++i)
        EXPECT_FALSE(Shown(Day(SignInView::txtSign, i)));
}

// The countdown is 24 hours less the time since the last claim: 23 hours leave 01:00:00, 3 minutes
// 30 seconds leave 23:56:30, and 23 hours 53 minutes leave 7 minutes, or 420 ticks. In
// TwoDaysLater the wait is long over, yet just the button of day 2 shows, so a missed day neither
// adds a claim nor resets the count.
INSTANTIATE_TEST_SUITE_P(
    Calendar, SignInOpenTest,
    ::testing::Values(
        OpenCase{"FreshProfile", 0, {2017, 5, 31, 15, 17, 0}, {2026, 12, 23, 9, 0, 0}, {}, 0},
        OpenCase{"TwentyThreeHoursLater",
                 1,
                 {2026, 12, 22, 15, 0, 0},
                 {2026, 12, 23, 14, 0, 0},
                 {"01:00:00", "25:00:00", "49:00:00"},
                 3600},
        OpenCase{"TwoDaysLater", 2, {2026, 12, 21, 15, 0, 0}, {2026, 12, 23, 15, 0, 0}, {}, 0},
        OpenCase{"MinutesAfterAClaim",
                 3,
                 {2026, 12, 23, 15, 17, 0},
                 {2026, 12, 23, 15, 20, 30},
                 {"23:56:30"},
                 23 * 3600 + 56 * 60 + 30},
        OpenCase{"SevenMinutesShortOfADay",
                 1,
                 {2026, 12, 22, 15, 17, 0},
                 {2026, 12, 23, 15, 10, 0},
                 {"00:07:00", "24:07:00", "48:07:00"},
                 420},
        // Three hours before the last claim: the day is due a whole day after it.
        OpenCase{"ClockSetBack",
                 2,
                 {2026, 12, 23, 15, 17, 0},
                 {2026, 12, 23, 12, 17, 0},
                 {"27:00:00", "51:00:00"},
                 27 * 3600}),
    [](const auto& tc) { return std::string(tc.param.what); });

TEST_F(SignInTest, TheCountdownRunsOnGameTimeWhileThePanelIsClosed) {
    SetLastClaim(1, {2026, 12, 22, 15, 0, 0});
    clock_ = {2026, 12, 23, 14, 0, 0};
    Presenter()->ShowSign();
    Presenter()->ShowSign();  // a second opening shares the one countdown
    EXPECT_EQ(Text("txtSign1"), "01:00:00");
    Press(SignInView::btnSignClose);
    EXPECT_FALSE(Shown(SignInView::imgSign));
    EXPECT_TRUE(CarDisplayShown());
    // The second opening set the count back to a full hour without a tick of
    // its own; the ticks at 1, 2 and 3 seconds follow.
    Frames(3 * 60 + 30);
    // The three ticks write 01:00:00, 00:59:59 and 00:59:58. Two countdowns at once would have
    // gone lower, and clock_ has not moved, so the frames alone drove it. The 30 extra frames keep
    // the reading half a second away from a tick.
    EXPECT_EQ(Text("txtSign1"), "00:59:58");
}

struct Reward {
    int tickets;
    int coins;
};

TEST_F(SignInTest, FourClaimsADayApartPayTheTableAndCompleteTheCalendar) {
    // Indexed by day. The four claims add up to 5 tickets and 14000 coins.
    const Reward rewards[] = {{1, 0}, {1, 2000}, {1, 5000}, {2, 7000}};
    // The starting amounts are read, not assumed, and raised along with the claims, so each payout
    // is checked on its own.
    int tickets = Profile().Tickets();
    int coins = Profile().Coins();
    for (int day = 0; day < SignInView::SignDays; ++day) {
        SCOPED_TRACE(day);
        Presenter()->ShowSign();
        Press(Day(SignInView::btnSign, day));
        tickets += rewards[day].tickets;
        coins += rewards[day].coins;
        EXPECT_EQ(Profile().SignDay(), day + 1);
        EXPECT_EQ(Profile().Tickets(), tickets);
        EXPECT_EQ(Profile().Coins(), coins);
        // The garage counters must follow the profile at once, without the garage being opened
        // again.
        EXPECT_EQ(GarageText(CarsView::txtPlayerTickets), std::to_string(tickets));
        EXPECT_EQ(GarageText(CarsView::txtPlayerCoin), std::to_string(coins));
        EXPECT_EQ(SignInPresenter::LastSignTime(), clock_);
        // Day 0 closes after its claim; the later days' claims show the calendar again.
        EXPECT_EQ(Shown(SignInView::imgSign), day > 0);
        if (day < 3) {
            // The claim was made at clock_, so a whole day remains. Day 3 has no next day and is
            // left out.
            EXPECT_EQ(Text(Day(SignInView::txtSign, day + 1)), "24:00:00");
            EXPECT_FALSE(Presenter()->ShowIfDue()) << "not due again the same day";
        }
        if (day > 0) Press(SignInView::btnSignClose);
        // Each claim starts the wait again from its own time, so a day and five seconds later the
        // next one is due.
        clock_ = clock_.AddDays(1).AddSeconds(5);
    }

    // Complete: every mark, no button, no countdown, and nothing opens again.
    Presenter()->ShowSign();
    for (int i = 0; i < SignInView::SignDays; ++i) {
        EXPECT_TRUE(Shown(Day(SignInView::imgGetSign, i)));
        EXPECT_FALSE(Shown(Day(SignInView::btnSign, i)));
        EXPECT_FALSE(Shown(Day(SignInView::txtSign, i)));
    }
    // Two days' worth of ticks with no day left to claim: the countdown must not run past the last
    // day and raise a button.
    Steps(2 * 86400);
    for (int i = 0; i < SignInView::SignButtons; ++i)
        EXPECT_FALSE(Shown(Day(SignInView::btnSign, i)));
    Press(SignInView::btnSignClose);
    clock_ = clock_.AddDays(3);
    EXPECT_FALSE(Presenter()->ShowIfDue());
    EXPECT_FALSE(Shown(SignInView::imgSign));
    // A stray claim after the fourth pays nothing and counts nothing.
    Presenter()->GetSignAward(3);
    // 3 is a valid day index, so the refusal rests on the count having reached 4.
    EXPECT_EQ(Profile().SignDay(), 4);
    EXPECT_EQ(Profile().Tickets(), tickets);
    EXPECT_EQ(Profile().Coins(), coins);
}

TEST_F(SignInTest, ShowIfDueOpensOnlyWhenAClaimIsDueAndTheCalendarIsClosed) {
    EXPECT_TRUE(Presenter()->ShowIfDue()) << "a fresh profile can claim at once";
    EXPECT_FALSE(Presenter()->ShowIfDue()) << "already open";
    Press(SignInView::btnSignClose);
    EXPECT_TRUE(Presenter()->ShowIfDue()) << "still unclaimed on the next visit";
    Press(Day(SignInView::btnSign, 0));
    // The claim closed the calendar, so this refusal comes from the time alone and not from a
    // panel already open.
    EXPECT_FALSE(Presenter()->ShowIfDue());
    clock_ = clock_.AddSeconds(86399);
    EXPECT_FALSE(Presenter()->ShowIfDue());
    // 86399 + 1 = 86400 seconds: the claim is due at exactly 24 hours, not only after them.
    clock_ = clock_.AddSeconds(1);
    EXPECT_TRUE(Presenter()->ShowIfDue());
}

TEST_F(SignInTest, AClaimThatIsNotDuePaysNothingAndShowsTheCountdown) {
    struct Case {
        const char* what;
        DateTime now;
        const char* countdown;
    };
    // The last claim (day 1) was at 15:17 on the 23rd.
    const Case cases[] = {
        {"an hour later", {2026, 12, 23, 16, 17, 0}, "23:00:00"},
        {"a second short of a day", {2026, 12, 24, 15, 16, 59}, "00:00:01"},
        {"clock set back two days", {2026, 12, 21, 18, 17, 0}, "69:00:00"},
    };
    // Day 1 falls due at 15:17 on the 24th. From 18:17 on the 21st that is 72 - 3 = 69 hours, so
    // setting the clock back lengthens the wait.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case, so a claim wrongly accepted in one doesn't change the start of
        // the next.
        SetLastClaim(1, {2026, 12, 23, 15, 17, 0});
        clock_ = c.now;
        const int coins = Profile().Coins();
        const int tickets = Profile().Tickets();
        // Called directly, because the button of a day that isn't due is hidden. The refusal has
        // to show the panel with the time left.
        Presenter()->GetSignAward(1);
        EXPECT_EQ(Profile().SignDay(), 1);
        EXPECT_EQ(Profile().Coins(), coins);
        EXPECT_EQ(Profile().Tickets(), tickets);
        EXPECT_EQ(SignInPresenter::LastSignTime(), DateTime(2026, 12, 23, 15, 17, 0));
        EXPECT_TRUE(Shown(SignInView::imgSign));
        EXPECT_FALSE(Shown("btnSign1"));
        EXPECT_EQ(Text("txtSign1"), c.countdown);
    }
    // Once the day has passed the same claim pays.
    clock_ = {2026, 12, 24, 15, 17, 0};
    // Exactly 24 hours after the stored claim, which the refused attempts left as it was.
    Presenter()->GetSignAward(1);
    EXPECT_EQ(Profile().SignDay(), 2);
}

TEST_F(SignInTest, ADamagedClaimTimeOrDayIndexChangesNothingBadly) {
    SetLastClaim(1, {2026, 12, 23, 15, 0, 0});
    // A month of 13 makes the stored date impossible, so LastSignTime falls back to a fixed early
    // date. The claim then counts as due, although the stored 15:00 lies only 17 minutes before
    // clock_.
    Profile().SetMonth(13);
    EXPECT_EQ(SignInPresenter::LastSignTime(), DateTime(2017, 5, 31, 15, 17, 0));
    EXPECT_TRUE(Presenter()->ShowIfDue());
    EXPECT_TRUE(Shown("btnSign1"));

    const int coins = Profile().Coins();
    // A claim is due at this point, so only the index can cause the refusal. -1 and RewardDays lie
    // just outside the valid range on either side.
    for (int day : {-1, SignInPresenter::RewardDays}) {
        Presenter()->GetSignAward(day);
        EXPECT_EQ(Profile().SignDay(), 1) << day;
        EXPECT_EQ(Profile().Coins(), coins) << day;
    }
}

}  // namespace
