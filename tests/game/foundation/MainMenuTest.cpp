/*
 * Drives the menu's scene change and exit in a small world of two scenes. The fixture starts in
 * Garage, whose builder wires a hidden loading object to the menu. LoadLevel works in two steps:
 * the loading object shows inside the call, and the scene changes in the frames that follow.
 */
#include "foundation/MainMenu.h"
#include "game/support/GameTest.h"

class MainMenuTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AddBootScene("Garage", 0, [] {
            auto* loading = engine::GameObject::Create("Loading");
            loading->SetActive(false);
            engine::GameObject::Create("Menu")->AddComponent<MainMenu>()->Loading = loading;
        });
        AddScene("Play1", 1, [] { engine::GameObject::Create("Road"); });
        Start("Garage");
        menu = engine::GameObject::Find("Menu")->GetComponent<MainMenu>();
    }
    MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, LoadLevelShowsLoadingThenLoadsAtTheEndOfTheFrame) {
    menu->LoadLevel("Play1");
    EXPECT_TRUE(menu->Loading->activeSelf());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Garage");
    Frames();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Play1");
}

TEST_F(MainMenuTest, AnUnknownSceneLeavesTheMenuUsable) {
    // Play7 is not registered, so the call is turned down before the loading object shows, and
    // Garage stays active.
    menu->LoadLevel("Play7");
    EXPECT_FALSE(menu->Loading->activeSelf());
    Frames();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Garage");
}

TEST_F(MainMenuTest, ExitQuits) {
    menu->Exit();
    EXPECT_TRUE(Engine().quitRequested());
}
