/*
 * Drives the bonus reel through scrolling, choosing the winning picture, paid turns, payouts and
 * turns cut short. The fixture builds the reel in a boot scene and seeds the random generator; the
 * tests then either place the pictures by hand and call one step, or start a turn and advance
 * frames. Tests that need the winner watch the pointer object: when it goes inactive the award has
 * begun, and NearestPrize is read at that moment. Tickets and coins sit in the shared
 * PlayerManager, so a test sets the ticket balance before it starts a turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ui/BonusUi.h"
#include "engine/random/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/support/GameTest.h"
#include "screens/bonus/Bonus.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kWidth = 160;  // the built pictures' width

/// The reel as the garage holds it, its panel open, in a menu scene.
class BonusTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The scene's callback is what fills reel_, so the null check and everything that touches
        // the reel must come after Start.
        AddBootScene("Garage", 0, [this] {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            reel_ = content::ui::BuildBonus(canvas->transform());
        });
        Start("Garage");
        ASSERT_NE(reel_, nullptr);
        reel_->gameObject()->SetActive(true);
        // A fixed seed makes a spin repeatable from run to run. It is set after Start, so random
        // draws made while the scene starts cannot shift the sequence the turn uses.
        engine::Random::InitState(7);
    }

    Bonus& Reel() { return *reel_; }
    // The index follows imgBonus, not the order on screen: once a picture has wrapped, a higher
    // index can stand further left.
    engine::Transform* Picture(int i) {
        return Reel().imgBonus[static_cast<std::size_t>(i)]->transform();
    }
    int Count() const { return static_cast<int>(reel_->imgBonus.size()); }
    // Local x of each picture in imgBonus order, so a caller that wants neighbours on screen has
    // to sort the result first.
    std::vector<float> Xs() {
        std::vector<float> xs;
        for (int i = 0; i < Count(); ++i)
            xs.push_back(Picture(i)->localPosition->x);
        return xs;
    }
    // Needs one x for each picture. It also zeroes y and z, so a test that wants another height
    // sets it afterwards.
    void PlaceStrip(const std::vector<float>& xs) {
        for (int i = 0; i < Count(); ++i)
            Picture(i)->localPosition = Vec3(xs[static_cast<std::size_t>(i)], 0, 0);
    }
    // Both buttons must be enabled for true; one locked button is enough for false.
    bool Clickable() const {
        return reel_->btnBonusBack->interactable() && reel_->btnBonusStart->interactable();
    }
    static int Tickets() { return PlayerManager::Instance->player.Tickets(); }

    Bonus* reel_ = nullptr;
};

// One scroll step: positions before, the distance, and positions after, all in imgBonus order. A
// positive dx moves the strip left, so x falls by dx unless the picture wraps.
struct WrapCase {
    const char* what;
    std::vector<float> before;
    float dx;
    std::vector<float> after;
};

class BonusWrapTest : public BonusTest, public ::testing::WithParamInterface<WrapCase> {};

// A wrapped picture is placed one width to the right of the picture before it in index order, and
// picture 0 takes the last one as its predecessor. The predecessor's position counts after its own
// move in the same step.
TEST_P(BonusWrapTest, APictureLeavingOnTheLeftFollowsItsPredecessor) {
    const WrapCase& c = GetParam();
    // PlaceStrip and the loop below index both vectors by picture, so a size mismatch has to stop
    // the test here.
    ASSERT_EQ(Count(), static_cast<int>(c.before.size()));
    PlaceStrip(c.before);
    engine::Transform* last = Picture(Count() - 1);
    last->localPosition = Vec3{last->localPosition->x, 7,
                               last->localPosition->z};  // the neighbour's height comes along
    Reel().Scroll(c.dx);
    for (int i = 0; i < Count(); ++i)
        EXPECT_FLOAT_EQ(Xs()[static_cast<std::size_t>(i)], c.after[static_cast<std::size_t>(i)])
            << "picture " << i;
    // Scrolling left can only lower x, so a larger x means picture 0 wrapped. It must then have
    // taken the height 7 from the last picture along with its x.
    if (c.after[0] > c.before[0]) {
        EXPECT_FLOAT_EQ(Picture(0)->localPosition->y, 7);
    }
}

// With dx 70 the first picture reaches -470 and stays; with 77 it would reach -477, so it goes
// behind the last one: 400 - 77 + 160 = 483. With 260 two pictures leave: the first lands at 400 -
// 260 + 160 = 300, and the second follows it at 300 + 160 = 460. In the last case picture 5
// follows picture 4: 340 - 10 + 160 = 490.
INSTANTIATE_TEST_SUITE_P(Strip, BonusWrapTest,
                         ::testing::Values(WrapCase{"NoneLeaves",
                                                    {-400, -240, -80, 80, 240, 400},
                                                    70,
                                                    {-470, -310, -150, 10, 170, 330}},
                                           WrapCase{"FirstGoesBehindTheLast",
                                                    {-400, -240, -80, 80, 240, 400},
                                                    77,
                                                    {483, -317, -157, 3, 163, 323}},
                                           WrapCase{"TwoLeaveInOneFrame",
                                                    {-400, -240, -80, 80, 240, 400},
                                                    260,
                                                    {300, 460, -340, -180, -20, 140}},
                                           WrapCase{"LastGoesBehindItsPredecessor",
                                                    {-300, -140, 20, 180, 340, -470},
                                                    10,
                                                    {-310, -150, 10, 170, 330, 490}}),
                         [](const auto& tc) { return std::string(tc.param.what); });

// A strip layout in imgBonus order and the index that must win.
struct TieCase {
    const char* what;
    std::vector<float> xs;
    int winner;
};

class BonusPickTest : public BonusTest, public ::testing::WithParamInterface<TieCase> {};

TEST_P(BonusPickTest, TheNearestPictureWinsAndTheEarlierOneOnATie) {
    const TieCase& c = GetParam();
    PlaceStrip(c.xs);
    EXPECT_EQ(Reel().NearestPrize(), c.winner);
}

// Distance is measured from x = 0: in the first case -30 beats 130. In the ties, two pictures
// stand at -80 and 80, and the lower index wins whichever side it is on: index 2 at 80 beats index
// 3 at -80, and index 0 at 80 beats index 5 at -80.
INSTANTIATE_TEST_SUITE_P(
    Pointer, BonusPickTest,
    ::testing::Values(TieCase{"Nearest", {-400, -240, -30, 130, 290, 450}, 2},
                      TieCase{"TieInOrder", {-400, -240, -80, 80, 240, 400}, 2},
                      TieCase{"TieLaterOnTheLeft", {-240, -400, 80, -80, 240, 400}, 2},
                      TieCase{"TieAcrossTheWrap", {80, 240, 400, 560, 720, -80}, 0}),
    [](const auto& tc) { return std::string(tc.param.what); });

TEST_F(BonusTest, OneTicketBuysOneTurnThatEndsClosedAndAtRest) {
    PlayerManager::Instance->player.SetTickets(1);
    ASSERT_TRUE(Reel().StartWithTicket());
    EXPECT_EQ(Tickets(), 0);
    EXPECT_TRUE(Reel().isStart);
    EXPECT_FALSE(Reel().IsOK());
    EXPECT_FALSE(Clickable());

    // A start while the turn runs takes nothing.
    PlayerManager::Instance->player.SetTickets(1);
    // There is a ticket to spend here, so the refusal comes from the running turn and not from an
    // empty balance.
    EXPECT_FALSE(Reel().StartWithTicket());
    EXPECT_EQ(Tickets(), 1);
    PlayerManager::Instance->player.SetTickets(0);

    GameObject* pointer = Reel().check->gameObject();
    // -1 means no award seen yet, which also makes the block below record the winner a single
    // time.
    int awarded = -1;
    Vec3 home;
    float largest = 0;
    int frames = 0;
    // The frame cap, 20 seconds at 60 frames a second, keeps a turn that never ends from hanging
    // the test; the assertion after the loop then reports it.
    for (; Reel().isStart && frames < 60 * 20; ++frames) {
        Frames(1);
        if (awarded < 0 && !pointer->activeSelf()) {
            // The award has just begun: its picture still stands in the strip.
            awarded = Reel().NearestPrize();
            home = Picture(awarded)->position();
        }
        if (awarded >= 0) {
            largest = std::max(largest, Picture(awarded)->localScale->x);
            // The turn may end during this very frame, and the buttons are unlocked by then, so
            // the lock is checked only while isStart still holds.
            if (Reel().isStart) {
                EXPECT_FALSE(Clickable());
            }
        }
    }
    ASSERT_FALSE(Reel().isStart) << "the turn lasts the spin and 5 seconds";
    EXPECT_GE(frames, 60 * 12);
    ASSERT_GE(awarded, 0) << "the pointer hid for an award";
    EXPECT_GT(largest, 1.5f) << "the prize was enlarged";
    EXPECT_EQ(Reel().imgBonus[static_cast<std::size_t>(awarded)]->transform()->GetSiblingIndex(),
              Count() - 1)
        << "the prize is drawn over the others";

    EXPECT_TRUE(pointer->activeSelf());
    EXPECT_TRUE(Clickable());
    // The award moves and scales the picture, so it must be back where it stood when the pointer
    // hid.
    EXPECT_FLOAT_EQ(Picture(awarded)->position().x, home.x);
    EXPECT_FLOAT_EQ(Picture(awarded)->position().y, home.y);
    for (int i = 0; i < Count(); ++i) {
        EXPECT_EQ(Picture(i)->localScale->x, 1) << i;
        EXPECT_EQ(Picture(i)->localScale->y, 1) << i;
        EXPECT_EQ(Picture(i)->localScale->z, 1) << i;
    }
    // The strip is still closed: one picture width between neighbours.
    std::vector<float> xs = Xs();
    // Wrapping leaves the positions out of index order, so they are sorted before neighbours are
    // compared. The tolerance absorbs float error gathered over many scroll steps.
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i] - xs[i - 1], kWidth, 1e-2f) << i;

    // No ticket left (prizes aside): the start button does nothing.
    PlayerManager::Instance->player.SetTickets(0);
    EXPECT_FALSE(Reel().StartWithTicket());
    EXPECT_FALSE(Reel().isStart);
    EXPECT_TRUE(Clickable());
}

// The picture the turn stops on pays what it shows, at once and for good.
TEST_F(BonusTest, TheAwardedPicturePaysItsPrize) {
    Player& p = PlayerManager::Instance->player;
    p.SetCoins(100);
    p.SetTickets(1);
    ASSERT_TRUE(Reel().StartWithTicket());
    // No prize holds -1, so a callback that never ran cannot pass for a prize with zero coins or
    // zero tickets.
    int paidCoins = -1, paidTickets = -1;
    Reel().onPaid = [&](const Bonus::Prize& prize) {
        paidCoins = prize.coins;
        paidTickets = prize.tickets;
    };
    GameObject* pointer = Reel().check->gameObject();
    int awarded = -1;
    for (int frames = 0; Reel().isStart && frames < 60 * 20; ++frames) {
        Frames(1);
        if (awarded < 0 && !pointer->activeSelf()) awarded = Reel().NearestPrize();
    }
    ASSERT_GE(awarded, 0);
    const Bonus::Prize shown = Reel().prizes[static_cast<std::size_t>(awarded)];
    EXPECT_EQ(paidCoins, shown.coins);
    EXPECT_EQ(paidTickets, shown.tickets);
    EXPECT_EQ(p.Coins(), 100 + shown.coins);
    // The single ticket was spent at the start, so what is left is exactly the prize. A jackpot
    // would leave 100 + 10000 = 10100 coins and 3 tickets.
    EXPECT_EQ(p.Tickets(), shown.tickets);
    // Saved: a new process reads the prize back.
    FreshProcess();
    EXPECT_EQ(PlayerManager::Instance->player.Coins(), 100 + shown.coins);
    EXPECT_EQ(PlayerManager::Instance->player.Tickets(), shown.tickets);
}

// What each picture of the game's reel says is what it pays.
TEST_F(BonusTest, EachPicturePaysWhatItSays) {
    struct Case {
        const char* caption;
        int coins, tickets;
    };
    // Listed in imgBonus order, because the loop uses one index for the picture, its caption and
    // the payout.
    const Case cases[] = {{"500\nCOINS", 500, 0},   {"1\nTICKET", 0, 1},
                          {"2000\nCOINS", 2000, 0}, {"2\nTICKETS", 0, 2},
                          {"1000\nCOINS", 1000, 0}, {"JACKPOT\n10000", 10000, 3}};
    ASSERT_EQ(Count(), static_cast<int>(std::size(cases)));
    Player& p = PlayerManager::Instance->player;
    for (int i = 0; i < Count(); ++i) {
        const Case& c = cases[i];
        auto* caption = Picture(i)->FindDeep("Caption")->gameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(caption->text, c.caption);
        // Both balances are cleared for each picture, so the totals after Pay are that picture's
        // prize alone.
        p.SetCoins(0);
        p.SetTickets(0);
        Reel().Pay(i);
        EXPECT_EQ(p.Coins(), c.coins) << c.caption;
        EXPECT_EQ(p.Tickets(), c.tickets) << c.caption;
    }
}

TEST_F(BonusTest, ATurnCutShortByThePanelClosingLeavesTheReelUsable) {
    // One ticket pays for the turn that gets cut, the other for the start after reopening.
    PlayerManager::Instance->player.SetTickets(2);
    ASSERT_TRUE(Reel().StartWithTicket());
    // Deep into the award: the spin is at most 10 seconds.
    for (int i = 0; i < 60 * 12 && Reel().check->gameObject()->activeSelf(); ++i)
        Frames(1);
    // One more second takes the turn into the award, when the pointer is hidden and the winner may
    // be scaled, so closing has something to undo.
    Frames(60);
    ASSERT_FALSE(Reel().check->gameObject()->activeSelf());

    // Deactivating the panel must itself end the turn and restore buttons, pointer and scale,
    // since no further frames run before the checks.
    Reel().gameObject()->SetActive(false);
    EXPECT_FALSE(Reel().isStart);
    EXPECT_TRUE(Clickable());
    EXPECT_TRUE(Reel().check->gameObject()->activeSelf());
    for (int i = 0; i < Count(); ++i)
        EXPECT_EQ(Picture(i)->localScale->x, 1) << i;

    Reel().gameObject()->SetActive(true);
    const int tickets = Tickets();  // the second ticket and what the cut turn paid
    // The cut turn may have paid tickets, so the cost is checked against the count just read: 1
    // becomes 0, or 4 becomes 3 after a jackpot.
    EXPECT_TRUE(Reel().StartWithTicket());
    EXPECT_EQ(Tickets(), tickets - 1);
}

// BackBonusGame is called once during a turn, where it must do nothing, and once after the turn
// was ended by closing the panel, where it must hide the pointer's parent.
TEST_F(BonusTest, TheContainerHidesOnlyWhenNoTurnRuns) {
    GameObject* container = Reel().check->transform()->parent()->gameObject();
    PlayerManager::Instance->player.SetTickets(1);
    Reel().StartWithTicket();
    Reel().BackBonusGame();
    EXPECT_TRUE(container->activeSelf());
    Reel().StartBonusGame();  // already running: nothing restarts
    EXPECT_TRUE(Reel().isStart);
    // Closing and reopening the panel ends the running turn without waiting for the spin.
    Reel().gameObject()->SetActive(false);
    Reel().gameObject()->SetActive(true);
    Reel().BackBonusGame();
    EXPECT_FALSE(container->activeSelf());
}

}  // namespace
