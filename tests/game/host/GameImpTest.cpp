/*
 * Checks what the installed reward handler does in the two kinds of scene. Recording screens stand
 * in for the real ones and write down each call, so the order of updates can be compared. In the
 * menu scene a reward pays coins, refreshes the coin displays and shows a tip. In a driving scene
 * it puts a crashed run back in motion and pays nothing.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "foundation/Player.h"
#include "game/screens/framework/ViewFixture.h"
#include "host/AdsManager.h"
#include "host/GameImp.h"
#include "host/GameInterface.h"
#include "host/RewardScreens.h"
#include "screens/popups/TipView.h"
#include "session/GameMgr.h"

namespace {

// Writes one line per call into a journal, which keeps the order as well as the number of calls.
struct RecordingRewardScreens : RewardScreens {
    std::vector<std::string> journal;
    void ShowGameInfo() override { journal.push_back("info shown"); }
    void ShowGameControl() override { journal.push_back("controls shown"); }
    void HideOver() override { journal.push_back("over hidden"); }
    void UpdateGarageCoins() override { journal.push_back("garage coins"); }
    void UpdateMapCoins() override { journal.push_back("map coins"); }
};

class GameImpTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        GameImp::SetScreens(screens);
    }
    /// The menu scene's tip, as the content lays it out.
    static void AddTip() {
        engine::GameObject* root = engine::GameObject::Create("TipView");
        auto* view = root->AddComponent<TipView>();
        engine::GameObject* panel = Node("TipPanel", root, false);
        view->ViewObject = panel;
        AddText("txtMessage", panel);
    }
    static int Coins() { return PlayerManager::Instance->player.Coins(); }

    std::shared_ptr<RecordingRewardScreens> screens = std::make_shared<RecordingRewardScreens>();
};

TEST_F(GameImpTest, InTheMenuSceneEachRewardPaysTwoThousandCoins) {
    // AddTip runs as part of building the scene, so the tip exists by the time a reward needs it.
    AddBootScene("Garage", 0, AddTip);
    Start("Garage");
    ASSERT_NE(GameInterface::gameInterface, nullptr) << "the boot object installs the handler";
    int before = Coins();

    AdsManager::ShowRewardAds();  // free coins: no video to watch on the desktop
    // The second reward goes straight to the handler under another name and pays the same, so 2 x
    // 2000 gives 4000.
    GameInterface::gameInterface->Reward("AdmobReward");

    EXPECT_EQ(Coins(), before + 4000);
    EXPECT_EQ(PrefsOnDisk().GetInt(Player::STR_COINS), before + 4000);
    EXPECT_EQ(screens->journal,
              (std::vector<std::string>{"garage coins", "map coins", "garage coins", "map coins"}));
    TipView* tip = engine::GameObject::Find("TipView")->GetComponent<TipView>();
    EXPECT_TRUE(tip->Panel()->activeSelf());
    EXPECT_EQ(tip->GetText("txtMessage")->text, "Got 2000 Coins.");
    EXPECT_FALSE(GameMgr::Instance->over);
}

TEST_F(GameImpTest, InADrivingSceneARewardContinuesTheCrashedRun) {
    AddBootScene("Play0", 1);
    Start("Play0");
    int before = Coins();
    GameMgr& run = *GameMgr::Instance;
    // Sets up a crashed run with time frozen; the reward has to undo all of it: the over flag, the
    // end reason and the time scale.
    run.over = true;
    run.runEnd = GameMgr::RunEnd::Crash;
    engine::Time::SetTimeScale(0);

    AdsManager::ShowRewardAds();

    EXPECT_EQ(screens->journal,
              (std::vector<std::string>{"info shown", "controls shown", "over hidden"}));
    EXPECT_FALSE(run.over);
    EXPECT_EQ(run.runEnd, GameMgr::RunEnd::None);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Coins(), before) << "the coins were settled when the run ended";
}

}  // namespace
