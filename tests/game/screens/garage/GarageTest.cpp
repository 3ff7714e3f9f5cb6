/*
 * Plays the garage screen through its widgets: opening, browsing, buying, painting, upgrading and
 * the bonus panel. SetUp describes a small menu scene, OpenGarage boots it, fills the purse and
 * shows the panel, and the tests then press buttons by name. Results are read back from the
 * screen's texts, the car and player managers, the shown model's paint and the stored files. The
 * helpers go through Instance pointers, so they work only once the scene has started. Prices and
 * levels are covered by parameter tables, and the last test uses the game's own showroom in place
 * of the painted models.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/GarageScene.h"
#include "content/ui/GarageUi.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/InputState.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/MusicName.h"
#include "game/support/GameTest.h"
#include "screens/bonus/Bonus.h"
#include "screens/garage/CarsView.h"
#include "screens/garage/CarsViewPresenter.h"
#include "screens/popups/TipView.h"
#include "screens/popups/TipViewPresenter.h"
#include "session/SoundManager.h"

namespace {

using engine::Color;
using engine::GameObject;

// The material property that holds the paint. The test models are built with it and the checks
// read it back, so both sides must use the same name.
constexpr const char* kDiffuse = "_DiffuseColor";

/// The menu scene as far as the garage needs it: the boot object with car
/// models that carry a painted "Body", the showroom spot with the first car
/// standing on it, the garage screen and the tip. The garage is opened as
/// the menu opens it, and widgets are worked by pointer at their centre.
class GarageTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The click and the garage music are the two clips whose names the opening test looks for
        // on the audio sources.
        RegisterSilentSounds({MusicName::click, CarsViewPresenter::GarageMusic});
        // Only registers how the scene is built. The objects come into being when a test calls
        // Start, so Instance pointers are still empty after SetUp.
        AddScene("Garage", 0, [] {
            GameObject* boot = GameObject::Create("GameContext");
            boot->AddComponent<GameContext>()->carModels = PaintedModels();
            boot->AddComponent<LoadLevelUnDestroy>();
            GameObject::Create("SoundManager")->AddComponent<SoundManager>()->ResDir = "Sound/";
            GameObject* spot = GameObject::Create("CarPos");
            // The standing car is a copy of model 0 under a name of its own, so a test can tell it
            // from the model the garage puts in its place.
            GameObject* standing = engine::Instantiate(*PaintedModels()[0], spot->transform());
            standing->name = "DisplayCar";
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            content::ui::BuildGarage(canvas->transform());
            AddTipView(canvas->transform());
        });
    }

    /// Car models named "Car" + id, each with a "Body" in its own paint.
    static const std::vector<engine::PrefabPtr>& PaintedModels() {
        // Built on first use and shared by all tests in the process, paint materials included. A
        // test must not write to a shared paint, or the colour would carry over into the next
        // test.
        static const std::vector<engine::PrefabPtr> models = [] {
            std::vector<engine::PrefabPtr> out;
            // The position in the list equals the car id, so models[0] is "Car0".
            for (int id = 0; id < kCarModels; ++id) {
                std::string name = "Car" + std::to_string(id);
                auto paint =
                    std::make_shared<engine::Material>(name + "Paint", kDiffuse, Color::white());
                // The lambda keeps its own copies of the name and the paint pointer, so the
                // material lives as long as the prefab, and each car made from it starts with that
                // same material.
                out.push_back(std::make_shared<engine::Prefab>(name, [name, paint] {
                    GameObject* car = GameObject::Create(name);
                    GameObject::Create("Body", car->transform())
                        ->AddComponent<engine::MeshRenderer>(nullptr, paint);
                    return car;
                }));
            }
            return out;
        }();
        return models;
    }

    /// Boots on the menu scene and opens the garage with coins in the purse.
    void OpenGarage(int coins = 0) {
        // Boots only if no car manager exists yet, so a test may call Start itself, look at the
        // scene and then open the garage without rebuilding it.
        if (!CarManager::Instance) Start("Garage");
        // Set before the panel is shown, so that the opening texts already carry this amount.
        PlayerManager::Instance->player.SetCoins(coins);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(CarsViewPresenter::Instance);
        CarsViewPresenter::Instance->ShowPanel();
        Frames(1);
    }

    static CarsView* View() { return CarsViewPresenter::Instance->ViewComponent.get(); }
    static CarManager& Cars() { return *CarManager::Instance; }
    // Looked up anew at each call, so it follows browsing. A reference kept across btnNextCar
    // would still mean the car shown before.
    static Car& Current() { return *CarManager::Instance->currentCar; }
    static int Coins() { return PlayerManager::Instance->player.Coins(); }

    /// Opens the colour panel and picks swatch n (1 to 10); returns its colour.
    Color PickSwatch(int n) {
        // Opens the panel only when it is closed, so two picks in a row work without closing it in
        // between.
        if (!View()->PanelShown(CarsView::imgColor)) Press(CarsView::btnColor);
        const std::string name = "btnColor" + std::to_string(n);
        GameObject* swatch = GameObject::Find(name);
        // A missing swatch is reported but doesn't end the helper, which then returns the clear
        // colour.
        EXPECT_NE(swatch, nullptr) << name;
        Press(name);
        // The expected colour comes from the swatch's own image, so the tests don't repeat the
        // palette.
        return swatch ? swatch->GetComponent<engine::Image>()->color : Color::clear();
    }

    // A missing key fails the test and yields "<missing>", so the caller's comparison fails too
    // instead of reading through null.
    static std::string Text(const std::string& key) {
        engine::Text* t = View()->GetText(key);
        EXPECT_NE(t, nullptr) << key;
        return t ? t->text : "<missing>";
    }
    // Returns the last message, which stays until another replaces it. Use ClearTip before
    // expecting the same text again.
    static std::string Tip() {
        TipView* tip = TipViewPresenter::Instance->ViewComponent.get();
        return tip->GetText(TipView::txtMessage)->text;
    }
    static void ClearTip() { TipViewPresenter::Instance->UpdateTipMessage(""); }
    /// The shown model: the one live car under the display spot.
    static GameObject* Model() { return View()->CurrCarObj.get(); }
    // Gives the clear colour when no car is shown or it has no body material, so a comparison with
    // a real paint fails instead of crashing.
    static Color BodyPaint() {
        PlayShare* share = CarsViewPresenter::Instance->playShare.get();
        return share && share->bodyMaterial ? share->bodyMaterial->GetColor(kDiffuse)
                                            : Color::clear();
    }
    static bool LockShown() { return View()->objLock->activeSelf(); }
};

TEST_F(GarageTest, OpeningShowsTheCurrentCarInPlaceOfTheStandingOne) {
    // Started by hand so that the standing car can be seen before the garage opens. OpenGarage
    // then finds the car manager and doesn't boot again.
    Start("Garage");
    ASSERT_NE(GameObject::Find("DisplayCar"), nullptr);
    // Forced to false so that the true read further down can only come from opening the garage.
    GameMgr::Instance->menuBack = false;
    OpenGarage(1234);

    EXPECT_EQ(GameObject::Find("DisplayCar"), nullptr) << "the scene's car is replaced";
    ASSERT_NE(Model(), nullptr);
    // rfind at position 0 matches only at the very start, so the instance's name may carry a
    // suffix after the model's.
    EXPECT_EQ(Model()->name.rfind("Car0", 0), 0u) << Model()->name;
    EXPECT_EQ(Model()->transform()->parent(), View()->CarPos.get());
    EXPECT_EQ(GameMgr::Instance->GameState(), GameState::CARSSELECT);
    EXPECT_TRUE(GameMgr::Instance->menuBack);
    EXPECT_EQ(Text(CarsView::txtPlayerCoin), "1234");
    EXPECT_EQ(Text(CarsView::txtPlayerTickets), "10") << "the starting tickets";
    EXPECT_EQ(Text(CarsView::txtCarCoin), "1000");
    EXPECT_EQ(Text(CarsView::txtMaxSpeed), "111");
    EXPECT_EQ(Text(CarsView::txtBrake), "15");
    EXPECT_EQ(Text(CarsView::txtMaxFuel), "2.5");
    EXPECT_EQ(Text(CarsView::txtAcc), "2.5");
    EXPECT_EQ(Text(CarsView::txtSpeedUpCoins), "600");
    EXPECT_EQ(Text(CarsView::txtBrakeUpCoins), "500");
    // Each bar is filled by value over scale: 111 / 200 = 0.555 for speed and 15 / 20 = 0.75 for
    // the brake. The fuel reads 2.5 and fills a quarter.
    EXPECT_FLOAT_EQ(View()->GetImage(CarsView::imgSpeed)->fillAmount(), 111.0f / 200);
    EXPECT_FLOAT_EQ(View()->GetImage(CarsView::imgBrake)->fillAmount(), 15.0f / 20);
    EXPECT_FLOAT_EQ(View()->GetImage(CarsView::imgFuel)->fillAmount(), 0.25f);
    EXPECT_FALSE(LockShown()) << "car 0 is always owned";
    engine::AudioSource* music = SoundManager::Instance->musicAudioCSource.get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip->name(), CarsViewPresenter::GarageMusic);

    // Looks at the log before the garage is closed, so it covers start-up and opening only.
    for (const auto& e : Log().Entries())
        EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;

    Press(CarsView::btnBack);
    EXPECT_EQ(SoundManager::Instance->btnAudioSource->clip->name(), MusicName::click);
    EXPECT_FALSE(View()->Panel()->activeSelf());
    EXPECT_FALSE(View()->CarPos->gameObject()->activeSelf()) << "the car display goes too";
    // Closing removes the model itself and doesn't just hide the spot it stands on.
    EXPECT_EQ(Model(), nullptr);
}

TEST_F(GarageTest, BrowsingWrapsBothWaysAndDropsAnUnpaidPreview) {
    // 5000 coins would pay for a paint job, so an unchanged purse at the end shows that a preview
    // costs nothing, not that it couldn't be paid.
    OpenGarage(5000);
    const Color stored = Current().color;
    const Color swatch = PickSwatch(3);
    EXPECT_EQ(BodyPaint(), swatch);
    // A pick changes the manager's currentColor and the shown body. The car's own colour stays as
    // stored, which is checked after the round trip.
    EXPECT_EQ(Cars().currentColor, swatch);

    Press(CarsView::btnPreCar);
    // One step back from car 0 wraps to the last car, id 10.
    EXPECT_EQ(Current().id, 10);
    EXPECT_EQ(Model()->name.rfind("Car10", 0), 0u) << Model()->name;
    EXPECT_EQ(Text(CarsView::txtCarCoin), "80000");
    EXPECT_TRUE(LockShown());
    // The preview doesn't move on to the next car: each one appears in its own stored colour.
    EXPECT_EQ(BodyPaint(), Current().color);

    Press(CarsView::btnNextCar);
    // One step forward from car 10 wraps to car 0, now without the preview.
    EXPECT_EQ(Current().id, 0);
    EXPECT_FALSE(LockShown());
    EXPECT_EQ(BodyPaint(), stored) << "the preview is gone";
    EXPECT_EQ(Cars().currentColor, stored);
    EXPECT_EQ(Current().color, stored);
    EXPECT_EQ(Coins(), 5000);
    // A paid colour is stored under the car's name, so the missing key shows that the preview was
    // never saved.
    EXPECT_EQ(engine::Storage::Files().HasKey(Current().name), false);
}

TEST_F(GarageTest, TheBonusPanelStandsInForTheCarAndATicketBuysASpin) {
    OpenGarage();
    // Exactly one ticket, so the spin has to take the last one and the text must drop to 0.
    PlayerManager::Instance->player.SetTickets(1);
    Press(CarsView::btnBonus);
    EXPECT_TRUE(View()->PanelShown(CarsView::imgBonus));
    EXPECT_FALSE(View()->CarPos->gameObject()->activeSelf());
    EXPECT_EQ(GameObject::Find(CarsView::btnBack), nullptr) << "no way out but the panel's own";

    Press(CarsView::btnBonusStart);
    EXPECT_EQ(PlayerManager::Instance->player.Tickets(), 0);
    EXPECT_EQ(Text(CarsView::txtPlayerTickets), "0");
    EXPECT_TRUE(View()->bonus->isStart);
    // The reel runs its turn out before the panel lets the player go.
    for (int i = 0; i < 60 * 20 && View()->bonus->isStart; ++i)
        Frames(1);
    // The loop gives up after 60 * 20 = 1200 frames, so a reel that doesn't stop fails here
    // instead of hanging the test.
    ASSERT_FALSE(View()->bonus->isStart);

    Press(CarsView::btnBonusBack);
    EXPECT_FALSE(View()->PanelShown(CarsView::imgBonus));
    // Leaving the panel must undo both things that opening it hid: the car display and the
    // garage's back button.
    EXPECT_TRUE(View()->CarPos->gameObject()->activeSelf());
    EXPECT_NE(GameObject::Find(CarsView::btnBack), nullptr);
}

// One purchase attempt on the second car: the purse before, whether the car changes hands, the
// message, and the purse after. A refused case keeps its coins.
struct BuyCase {
    int coins;
    bool bought;
    const char* tip;
    int coinsAfter;
};

class GarageBuyTest : public GarageTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(GarageBuyTest, BuyingTakesExactlyThePrice) {
    const BuyCase& c = GetParam();
    OpenGarage(c.coins);
    Press(CarsView::btnNextCar);
    // Pins the price the cases are built around, so a changed price list fails here and not as a
    // puzzling tip further down.
    ASSERT_EQ(Current().price, 4000);
    ASSERT_TRUE(LockShown());

    Press(CarsView::btnBuyCar);
    EXPECT_EQ(Tip(), c.tip);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Text(CarsView::txtPlayerCoin), std::to_string(c.coinsAfter));
    EXPECT_EQ(Current().locked, !c.bought);
    EXPECT_EQ(LockShown(), !c.bought);
    // What a process killed now would find.
    EXPECT_EQ(FilesOnDisk().GetBool("C.active1", true), !c.bought);
    // The default of -1 can't be a purse, so a missing key fails; the refused purchase needs its
    // coins on disk as well. The lock flag above defaults to true, so a refusal passes without
    // that key, while a purchase needs a stored false.
    EXPECT_EQ(PrefsOnDisk().GetInt("STR_COINS", -1), c.coinsAfter);
}

// The cases sit on both sides of the price of 4000: the exact amount buys and leaves 0, one coin
// less is refused and stays 3999.
INSTANTIATE_TEST_SUITE_P(Price, GarageBuyTest,
                         ::testing::Values(BuyCase{4000, true, "Unlock Success", 0},
                                           BuyCase{3999, false, "NOT Enough Coins", 3999}));

TEST_F(GarageTest, With999CoinsOnePaintJobIsPaidAndTheSecondRefused) {
    // A paint job costs 500: 999 - 500 leaves 499, one coin short of the second.
    OpenGarage(999);
    const Color first = PickSwatch(3);
    Press(CarsView::btnApplyColor);
    EXPECT_EQ(Tip(), "Success");
    EXPECT_EQ(Coins(), 499);
    EXPECT_EQ(Text(CarsView::txtPlayerCoin), "499");
    EXPECT_EQ(Current().color, first);
    EXPECT_FALSE(View()->PanelShown(CarsView::imgColor)) << "applying closes the panel";
    const engine::StoreColor kept = FilesOnDisk().GetColor(Current().name);
    // The file holds its own colour type, so it is rebuilt as a Color before comparing.
    EXPECT_EQ(Color(kept.r, kept.g, kept.b, kept.a), first);

    const Color second = PickSwatch(7);
    // With equal swatches the checks below couldn't tell the preview from the stored colour.
    ASSERT_NE(second, first);
    Press(CarsView::btnApplyColor);
    EXPECT_EQ(Tip(), "NOT Enough Coins");
    EXPECT_EQ(Coins(), 499);
    // A refusal touches neither the purse nor the stored colour; only the preview differs from
    // them now.
    EXPECT_EQ(Current().color, first);
    EXPECT_EQ(BodyPaint(), second) << "the preview stays on the car";
    EXPECT_TRUE(View()->PanelShown(CarsView::imgColor));

    Press(CarsView::btnColorClose);
    EXPECT_EQ(BodyPaint(), first) << "closing brings the stored colour back";
    EXPECT_EQ(Cars().currentColor, first);
    EXPECT_FALSE(View()->PanelShown(CarsView::imgColor));
}

TEST_F(GarageTest, ALockedCarRefusesPaintAndUpgradesBeforeAnyCoinTest) {
    OpenGarage(100000);
    Press(CarsView::btnNextCar);
    // Speed is put at its highest level and the purse is full, so "Locked" can only appear if the
    // lock is tested before both the level and the coins.
    Current().SetSpeedLevel(3);
    Press(CarsView::btnColor);
    EXPECT_EQ(Tip(), "Locked");
    EXPECT_FALSE(View()->PanelShown(CarsView::imgColor));
    Press(CarsView::btnUp);
    for (const char* button :
         {CarsView::btnUpSpeed, CarsView::btnUpBrake, CarsView::btnUpFuel, CarsView::btnUpAcc}) {
        // The expected tip is the same each time, so without clearing it a button that says
        // nothing would pass on the previous message.
        ClearTip();
        Press(button);
        EXPECT_EQ(Tip(), "Locked") << button;
    }
    EXPECT_EQ(Coins(), 100000);
}

// GO on a car still for sale refuses with the tip and stays in the garage;
// once bought, the same car goes on.
TEST_F(GarageTest, GoOnALockedCarIsRefusedUntilItIsBought) {
    OpenGarage(100000);
    Press(CarsView::btnNextCar);
    ASSERT_TRUE(Current().locked);
    Press(CarsView::btnNext);
    EXPECT_EQ(Tip(), "Locked");
    EXPECT_TRUE(View()->Panel()->activeSelf()) << "the garage stays open";
    // The purse of 100000 covers the price, so the lock is the only thing that changes between the
    // two presses of GO.
    Press(CarsView::btnBuyCar);
    // Removes the purchase's own message; the empty tip below then means that GO raised no
    // refusal.
    ClearTip();
    Press(CarsView::btnNext);
    EXPECT_EQ(Tip(), "");
}

TEST_F(GarageTest, TheShownCarsNameFollowsBrowsing) {
    OpenGarage();
    View()->carNames = {"FIRST", "SECOND"};
    // The names are replaced after the garage has opened, so the text has to be refreshed by hand
    // once. Browsing does it from then on.
    View()->UpdateInfo(Current());
    EXPECT_EQ(Text("txtCarName"), "FIRST");
    Press(CarsView::btnNextCar);
    EXPECT_EQ(Text("txtCarName"), "SECOND");
    // A car beyond the list keeps the last name rather than reading out of it.
    Press(CarsView::btnNextCar);
    // Car 2 asks for a third name in a list of two and gets the one at index 1.
    EXPECT_EQ(Text("txtCarName"), "SECOND");
}

// The frame sits on the swatch of the colour on the car: the previewed one,
// and the stored one again once the preview is dropped.
TEST_F(GarageTest, TheChosenSwatchIsMarked) {
    // No coins are needed, since picking a swatch only previews it.
    OpenGarage(0);
    GameObject* mark = View()->swatchMark.get();
    ASSERT_NE(mark, nullptr);
    PickSwatch(3);
    ASSERT_TRUE(mark->activeSelf());
    EXPECT_EQ(mark->transform()->position(),
              GameObject::Find("btnColor3")->transform()->position());
    PickSwatch(7);
    EXPECT_EQ(mark->transform()->position(),
              GameObject::Find("btnColor7")->transform()->position());
    // A stored colour that is no swatch's leaves no swatch marked.
    Current().color = Color(0.123f, 0.456f, 0.789f, 1);
    // Closing drops the preview and returns to the car's stored colour, which the line above has
    // just set to one that no swatch has.
    Press(CarsView::btnColorClose);
    EXPECT_FALSE(mark->activeSelf());
}

// One press of an upgrade button. stat is 0 speed, 1 brake, 2 fuel, 3 acceleration; level and
// coins are the state before the press, while coinsAfter and costText are what the screen must
// show after it.
struct UpgradeCase {
    const char* button;
    int stat;
    int level;
    int coins;
    const char* tip;
    int coinsAfter;
    const char* costText;
};

class GarageUpgradeTest : public GarageTest, public ::testing::WithParamInterface<UpgradeCase> {
protected:
    // The array order fixes what the stat numbers mean and must match SetLevel and CostText. stat
    // isn't checked, so it has to stay within 0 to 3.
    static int Level(const Car& car, int stat) {
        const int levels[] = {car.speedLevel, car.brakeLevel, car.fuelLevel, car.accLevel};
        return levels[stat];
    }
    static void SetLevel(Car& car, int stat, int level) {
        switch (stat) {
            case 0:
                car.SetSpeedLevel(level);
                break;
            case 1:
                car.SetBrakeLevel(level);
                break;
            case 2:
                car.SetFuelLevel(level);
                break;
            // Takes stat 3 and, unlike the array lookups, anything out of range too.
            default:
                car.SetAccLevel(level);
                break;
        }
    }
    static const char* CostText(int stat) {
        const char* texts[] = {CarsView::txtSpeedUpCoins, CarsView::txtBrakeUpCoins,
                               CarsView::txtFuelUpCoins, CarsView::txtAccUpCoins};
        return texts[stat];
    }
};

TEST_P(GarageUpgradeTest, RefusalsComeInOrderAndTheCostTextFollowsTheLevel) {
    const UpgradeCase& c = GetParam();
    // Doesn't use OpenGarage, because the level has to be set between booting and showing for the
    // opening texts to be built from it.
    Start("Garage");
    SetLevel(Current(), c.stat, c.level);
    PlayerManager::Instance->player.SetCoins(c.coins);
    CarsViewPresenter::Instance->ShowPanel();
    Frames(1);
    // Checked before the press: the cost reads "Max" at level 3 and at no lower level.
    EXPECT_EQ(Text(CostText(c.stat)) == "Max", c.level == 3);

    Press(CarsView::btnUp);
    Press(c.button);
    // Only the success message stands for a paid upgrade, and it decides whether the level must
    // have risen by one.
    const bool paid = std::string(c.tip) == "Upgrade Success";
    EXPECT_EQ(Tip(), c.tip);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Text(CarsView::txtPlayerCoin), std::to_string(c.coinsAfter));
    EXPECT_EQ(Level(Current(), c.stat), c.level + (paid ? 1 : 0));
    EXPECT_EQ(Text(CostText(c.stat)), c.costText);
}

// Costs depend on the stat and the level. Speed takes 600 at level 0, then shows 1000, and takes
// 2000 at level 2, after which it reads "Max". Pairs such as 600 and 599 sit on both sides of a
// price. Level 3 with 0 coins still answers "Highest Level", so the level is tested before the
// purse.
INSTANTIATE_TEST_SUITE_P(
    Stats, GarageUpgradeTest,
    ::testing::Values(UpgradeCase{CarsView::btnUpSpeed, 0, 0, 600, "Upgrade Success", 0, "1000"},
                      UpgradeCase{CarsView::btnUpSpeed, 0, 0, 599, "NOT Enough Coins", 599, "600"},
                      UpgradeCase{CarsView::btnUpSpeed, 0, 2, 2000, "Upgrade Success", 0, "Max"},
                      UpgradeCase{CarsView::btnUpSpeed, 0, 3, 100000, "Highest Level", 100000,
                                  "Max"},
                      UpgradeCase{CarsView::btnUpSpeed, 0, 3, 0, "Highest Level", 0, "Max"},
                      UpgradeCase{CarsView::btnUpBrake, 1, 1, 800, "Upgrade Success", 0, "1000"},
                      UpgradeCase{CarsView::btnUpBrake, 1, 2, 1000, "Upgrade Success", 0, "Max"},
                      UpgradeCase{CarsView::btnUpFuel, 2, 2, 899, "NOT Enough Coins", 899, "900"},
                      UpgradeCase{CarsView::btnUpFuel, 2, 2, 900, "Upgrade Success", 0, "Max"},
                      UpgradeCase{CarsView::btnUpAcc, 3, 0, 600, "Upgrade Success", 0, "800"},
                      UpgradeCase{CarsView::btnUpAcc, 3, 3, 5000, "Highest Level", 5000, "Max"}));

TEST_F(GarageTest, UpgradesAndPaintSurviveANewProcess) {
    // Exactly one speed upgrade at 600 and one paint job at 500, so the purse must be empty after
    // the restart.
    OpenGarage(600 + 500);
    Press(CarsView::btnUp);
    Press(CarsView::btnUpSpeed);
    ASSERT_EQ(Tip(), "Upgrade Success");
    // One speed level lifts the shown value from 111 to 116.
    EXPECT_EQ(Text(CarsView::txtMaxSpeed), "116");
    EXPECT_EQ(FilesOnDisk().GetInt("INT_SPEEDLEVEL0", -1), 1) << "kept at once, not at exit";
    const Color paint = PickSwatch(5);
    Press(CarsView::btnApplyColor);
    ASSERT_EQ(Tip(), "Success");

    // From here on the values have to come from storage: the level, the colour and the purse are
    // read before the garage is opened again.
    FreshProcess();
    EXPECT_EQ(Current().speedLevel, 1);
    EXPECT_EQ(Current().color, paint);
    EXPECT_EQ(Coins(), 0);
    CarsViewPresenter::Instance->ShowPanel();
    Frames(1);
    EXPECT_EQ(Text(CarsView::txtMaxSpeed), "116");
    // The price of the second level, worked out anew from the restored level 1.
    EXPECT_EQ(Text(CarsView::txtSpeedUpCoins), "1000");
    EXPECT_EQ(BodyPaint(), paint);
}

/// The garage on the game's own showroom and car models.
class GarageContentTest : public GameTest {};

TEST_F(GarageContentTest, ThePaintShopRepaintsTheShownModelsBodyOnly) {
    AddScene("Garage", 0, [] {
        // Brings the real showroom and car models, so this test also depends on the content naming
        // its paintable part "Body".
        content::scenes::BuildGarageScene();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        content::ui::BuildGarage(canvas->transform());
    });
    Start("Garage");
    CarsViewPresenter* garage = CarsViewPresenter::Instance.get();
    ASSERT_NE(garage, nullptr);
    garage->ShowPanel();
    Frames(1);
    GameObject* model = garage->ViewComponent->CurrCarObj.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(GameObject::Find("DisplayCar"), nullptr);
    auto* body =
        model->transform()->FindDeep("Body")->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);

    const Color blue(0.1f, 0.2f, 0.9f, 1);
    // Sent straight to the presenter without the view's buttons, so the colour needn't be one of
    // the swatches.
    garage->Execute(ViewEvent::ChangeColor, blue);
    EXPECT_EQ(body->material()->GetColor(kDiffuse), blue);
    // Another instance of the same model keeps its paint.
    GameObject* other = engine::Instantiate(*GameContext::gameContext->carModels[0]);
    auto* otherBody =
        other->transform()->FindDeep("Body")->gameObject()->GetComponent<engine::MeshRenderer>();
    // Reads the paint a fresh copy starts with. If the repaint had gone into the model's shared
    // material, blue would show up here too.
    EXPECT_NE(otherBody->sharedMaterial->GetColor(kDiffuse), blue);

    // Carries an empty payload: the presenter takes the colour to restore from the current car,
    // not from the message.
    garage->Execute(ViewEvent::ColorRest, {});
    EXPECT_EQ(body->material()->GetColor(kDiffuse), CarManager::Instance->currentCar->color);
}

}  // namespace
